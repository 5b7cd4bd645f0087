/*
 * Runs the loading overlay frame by frame and checks its texture list, its percentage caption and
 * the single call it makes when done. RecordingLoader notes each texture's name and the caption
 * after it, so both can be compared in order of arrival. A test creates the loader, adds any
 * sheets, puts it into the scene and then runs frames, during which the textures come in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"
#include "scenes/LayerLoader.h"

using namespace platform;
using menu_test::MenuFixture;

namespace {

// Writes down the caption after every texture that comes in.
class RecordingLoader : public LayerLoader {
public:
    static RecordingLoader* create(const std::vector<std::string>& textures, std::function<void()> done) {
        return startNew(new RecordingLoader(), textures, std::move(done));
    }
    void progress(Texture* texture, const std::string& name) override {
        // The base call comes first because it rewrites the caption; recording before it would put
        // "loading (0%)" at the front. It also runs the finishing call-back, which therefore sees
        // the lists one entry short.
        LayerLoader::progress(texture, name);
        captions.push_back(getLabel()->getString());
        names.push_back(name);
    }
    std::vector<std::string> captions;
    std::vector<std::string> names;
};

using LayerLoaderTest = MenuFixture;

}  // namespace

TEST_F(LayerLoaderTest, CountsEveryTextureAndFinishesOnceAfterTheLast) {
    // Names of nothing on disk: each request still comes back, with no texture.
    const std::vector<std::string> pictures = {"test/none0.png", "test/none1.jpg", "test/none2.png"};
    std::vector<std::string> sheets;
    for (int i = 0; i < 12; ++i) sheets.push_back("test/sheet" + std::to_string(i) + ".plist");
    sheets.push_back("test/notasheet.fnt");   // adds no texture

    int finished = 0;
    size_t countWhenFinished = 0;
    RecordingLoader* loader = nullptr;
    // The call-back reads loader by reference, so the variable is declared beforehand and must be
    // assigned before the last texture comes in.
    loader = RecordingLoader::create(pictures, [&] {
        ++finished;
        countWhenFinished = loader->names.size();
    });
    ASSERT_NE(loader, nullptr);
    loader->addPlists(sheets);
    scene->addChild(loader, 999, 999);

    // Three pictures and 12 sheets make 15 textures. The pictures take indexes 0 to 2, so sheet0
    // stands at 3 and sheet11 at 14; the .fnt name counts among the 13 plists alone.
    ASSERT_EQ(loader->getTextures().size(), 15u);
    EXPECT_EQ(loader->getTextures()[3], "test/sheet0.png");
    EXPECT_EQ(loader->getTextures()[14], "test/sheet11.png");
    EXPECT_EQ(loader->getPlists().size(), 13u);
    EXPECT_EQ(loader->getLabel()->getString(), "loading (0%)");
    EXPECT_EQ(loader->getLabel()->getTag(), LayerLoader::kLabelTag);

    ASSERT_TRUE(framesUntil([&] { return loader->names.size() >= 15; }));
    frames(2);
    ASSERT_EQ(loader->captions.size(), 15u);
    // The share is cut down to a whole number: 1 of 15 is 6.67 and reads 6, 14 of 15 is 93.3 and
    // reads 93.
    EXPECT_EQ(loader->captions[0], "loading (6%)");
    EXPECT_EQ(loader->captions[1], "loading (13%)");
    EXPECT_EQ(loader->captions[13], "loading (93%)");
    EXPECT_EQ(loader->captions[14], "loading (100%)");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(countWhenFinished, 14u) << "finishes inside the fifteenth texture's call, before its caption";
}

TEST_F(LayerLoaderTest, DimsTheWholeDesignAreaFromItsCentre) {
    LayerLoader* loader = LayerLoader::create({}, nullptr);
    scene->addChild(loader);
    EXPECT_EQ(loader->getPosition(), Vec2(683, 384));
    Sprite* dimmer = nullptr;
    for (Node* child : loader->getChildren())
        if (child != loader->getLabel()) dimmer = dynamic_cast<Sprite*>(child);
    ASSERT_NE(dimmer, nullptr);
    // The box is relative to the loader, which stands at (683, 384), so -683 and -384 reach the
    // corner (0, 0).
    EXPECT_EQ(dimmer->getBoundingBox(), Rect(-683, -384, 1366, 768));
    EXPECT_EQ(dimmer->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(dimmer->getOpacity(), 0);
    frames(6);   // more than 0.1 s
    EXPECT_EQ(dimmer->getOpacity(), 192);
    EXPECT_EQ(loader->getLabel()->getPosition(), Vec2(0, 0));
}

// In a page that started before all its files came, the loader asks for no texture until they are
// in: meanwhile the first half of its count follows their download; then it loads as ever.
TEST_F(LayerLoaderTest, WaitsForFilesOnTheWayBeforeLoadingAny) {
    FileUtils* files = FileUtils::getInstance();
    files->setFilesOnTheWay({"test/coming.png"});
    ASSERT_TRUE(files->filesOnTheWay());
    int finished = 0;
    RecordingLoader* loader = RecordingLoader::create({"test/none0.png"}, [&] { ++finished; });
    ASSERT_NE(loader, nullptr);
    loader->addPlists({"test/sheet0.plist"});
    scene->addChild(loader);
    EXPECT_TRUE(loader->isWaitingForFiles());
    files->setArrivingShare(0.5f);
    frames(10);
    EXPECT_TRUE(loader->names.empty()) << "no texture asked for while files are on the way";
    EXPECT_EQ(finished, 0);
    // Half of the download fills half of the first 50 per cent, hence 25 with no texture loaded.
    EXPECT_EQ(loader->getLabel()->getString(), "loading (25%)");

    files->filesArrived();
    EXPECT_FALSE(loader->isWaitingForFiles());
    ASSERT_TRUE(framesUntil([&] { return finished == 1; }));
    EXPECT_EQ(loader->names, (std::vector<std::string>{"test/none0.png", "test/sheet0.png"}))
        << "each texture asked for once, the sheet's too";
    EXPECT_EQ(loader->captions.back(), "loading (100%)");
    frames(3);
    EXPECT_EQ(finished, 1);
}
