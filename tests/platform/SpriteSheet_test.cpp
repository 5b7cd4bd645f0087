/*
 * Loads sprite sheets from the test data and checks the pairs of name and frame that come back. A
 * good sheet yields pairs sorted by name whose frames share the texture held by TextureCache,
 * while a faulty one yields an empty list and a single log line. Resource root and search paths
 * belong to the shared FileUtils instance, so they have to be set before the load they are meant
 * to steer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/SpriteSheet.h"
#include "platform/TextureCache.h"

using namespace platform;

namespace {

class SpriteSheetTest : public DrawFixture {};

}  // namespace

TEST_F(SpriteSheetTest, FramesComeSortedWithTheirRectsOffsetsAndSizes) {
    SpriteSheet::Frames frames = SpriteSheet::load("sheets/good.plist");
    // Stops the test on a wrong count, because the indexing below would run past the end.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].first, "alpha.png");
    EXPECT_EQ(frames[1].first, "dir/trim.png");
    EXPECT_EQ(frames[2].first, "zeta.png");

    const SpriteFrame* alpha = frames[0].second.get();
    EXPECT_EQ(alpha->getRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(alpha->getOriginalSize(), Size(4, 4));
    const SpriteFrame* trim = frames[1].second.get();
    EXPECT_EQ(trim->getRect(), Rect(8, 0, 2, 2));
    // The offset runs from the middle of the 6 by 6 original to the middle of the 2 by 2 piece: 1
    // right and 1 down.
    EXPECT_EQ(trim->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trim->getOriginalSize(), Size(6, 6));
    EXPECT_EQ(frames[2].second->getOriginalSize(), Size(4, 4)) << "no source size: the rectangle's";

    // One texture for the sheet, the cache's.
    Texture* t = TextureCache::getInstance()->getTextureForKey("sheets/good.png");
    ASSERT_NE(t, nullptr);
    for (const auto& f : frames) EXPECT_EQ(f.second->getTexture(), t) << f.first;
}

TEST_F(SpriteSheetTest, TheTextureIsLookedUpThroughTheSearchPaths) {
    // The sheet exists only in the root, its picture also in low/: the low one wins, as for any
    // packaged file.
    FileUtils::getInstance()->setResourceRoot(std::string(ISLE_TEST_DATA) + "/sheets/res");
    FileUtils::getInstance()->setSearchPaths({"low"});
    SpriteSheet::Frames frames = SpriteSheet::load("plist/mini.plist");
    ASSERT_EQ(frames.size(), 1u);
    // The width tells the two pictures apart: 4 pixels in low/, 8 in the root.
    EXPECT_EQ(frames[0].second->getTexture()->getPixelsWide(), 4);

    // The same sheet name must now give the other picture, so a texture remembered under the
    // relative name alone would fail here.
    FileUtils::getInstance()->setSearchPaths({});
    frames = SpriteSheet::load("plist/mini.plist");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].second->getTexture()->getPixelsWide(), 8);

    // A full path works too, with the picture beside it.
    frames = SpriteSheet::load(std::string(ISLE_TEST_DATA) + "/sheets/good.plist");
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(SpriteSheetTest, ABrokenSheetGivesNoFramesAndOneLineSayingWhy) {
    struct Case {
        const char* file;
        const char* why;   // part of the log line
    };
    const std::vector<Case> cases = {
        {"sheets/absent.plist", "no such file"},
        {"sheets/bad-xml.plist", "not a valid XML file"},
        {"sheets/no-frames.plist", "no frames dictionary"},
        {"sheets/bad-rect.plist", "frame \"broken.png\" has an unreadable rectangle \"{{0,0},{4}}\""},
        {"sheets/missing-texture.plist", "nothing-here.png is missing"},
        {"sheets/outside.plist", "frame \"far.png\" lies outside its 16x8 texture"},
        {"sheets/rotated.plist", "rotated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ::testing::internal::CaptureStderr();
        SpriteSheet::Frames frames = SpriteSheet::load(c.file);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(frames.empty()) << "the good frames of a broken sheet are not returned either";
        // One newline means one line, so a fault reported at two levels fails the case.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
        EXPECT_NE(log.find(c.why), std::string::npos) << log;
    }
}
