/*
 * Pushes the pause scene over a battle and checks its two button columns, the ways out of it and
 * what it draws. The pause helper renders the running scene into a texture and gives that picture
 * to the pause layer as its background, the way the game's pause does. Leaving is checked by the
 * number of scenes on the director's stack and by the levels recorded in restarts. Scene changes,
 * fades and button actions take frames, so each choice is followed by a few before the result is
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFit.h"
#include "Picture.h"
#include "WindowsFixture.h"
#include "platform/RenderTexture.h"
#include "platform/Sprite.h"
#include "scenes/AudioMenu.h"
#include "scenes/GameGS.h"
#include "scenes/GameMenu.h"
#include "scenes/GamePauseGS.h"
#include "scenes/MenuItemImageWithText.h"

using namespace platform;
using picture_test::Difference;
using picture_test::Picture;
using windows_test::WindowsFixture;

namespace {

class GamePauseGSTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        restarts.clear();
        // The handler only records the level, so a restart in these tests leaves no new battle
        // behind and can be counted like an exit.
        GameGS::setRestartHandler([this](int level) { restarts.push_back(level); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken away before the fixture is gone;
        // otherwise a later restart would write into a dead object.
        GameGS::setRestartHandler(nullptr);
        WindowsFixture::TearDown();
    }

    // The battle of level 2 over the bottom scene, as the garage leaves it.
    GameGS* pushBattle() {
        Scene* scene = GameGS::createScene();
        // Creating the scene also makes its battle the current instance, which is how the layer is
        // reached here. The level is loaded before the scene is pushed and its first frames run.
        GameGS* battle = GameGS::getInstance();
        battle->getGameBoard()->loadLevel(2);
        director()->pushScene(scene);
        frames(2);
        return battle;
    }
    // A snapshot of the battle as the pause button takes it, and the pause scene pushed over it.
    GamePauseGS* pause(bool resumeOnly) {
        // The countdown label is hidden to keep it out of the snapshot. There may be no battle at
        // all, as in the background test, and then the bottom scene is what gets drawn.
        if (GameGS* battle = GameGS::getInstance())
            if (Node* label = battle->getInterfaceNode()->getChildByTag(GameGS::kTagPredelayLabel)) label->setVisible(false);
        RenderTexture* target = RenderTexture::create(1366, 768);
        target->begin();
        target->visitNode(director()->getRunningScene());
        target->end();
        Sprite* snapshot = target->getSprite();
        // The sprite belongs to the render texture. Retaining it keeps it alive between leaving
        // that parent and being taken by the pause scene; the release then gives up only the
        // reference held here.
        snapshot->retain();
        snapshot->removeFromParent();
        Scene* scene = GamePauseGS::createScene(resumeOnly, snapshot);
        snapshot->release();
        director()->pushScene(scene);
        frames(1);
        auto* layer = dynamic_cast<GamePauseGS*>(scene->getChildren().front());
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    // The captions of a column, bottom first.
    static std::vector<std::string> captions(GameMenu* menu) {
        std::vector<std::string> texts;
        // Children are fetched by tag, which is the button's index from the bottom, so the order
        // does not depend on how the children are sorted.
        for (int i = 0; i < int(menu->getChildrenCount()); ++i)
            texts.push_back(dynamic_cast<MenuItemImageWithText*>(menu->getChildByTag(i))->getLabelNormal()->getString());
        return texts;
    }
    static MenuItemImageWithText* button(GameMenu* menu, int index) {
        return dynamic_cast<MenuItemImageWithText*>(menu->getChildByTag(index));
    }

    std::vector<int> restarts;
};

}  // namespace

TEST_F(GamePauseGSTest, ThePauseButtonOffersResumeOnlyAndTheSettingsTheWholeColumn) {
    struct Case {
        bool resumeOnly;
        std::vector<std::string> buttons;
        int shadow;
    } cases[] = {
        {true, {text("Resume")}, 150},
        {false, {text("Exit"), text("Restart"), text("Resume")}, 165},
    };
    // One battle serves both cases: resuming at the end of each removes only the pause scene above
    // it.
    pushBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resumeOnly ? "pause button" : "settings button");
        GamePauseGS* layer = pause(c.resumeOnly);
        GameMenu* shown = c.resumeOnly ? layer->getShortMenu() : layer->getFullMenu();
        GameMenu* hidden = c.resumeOnly ? layer->getFullMenu() : layer->getShortMenu();
        EXPECT_EQ(shown->getParent(), layer);
        EXPECT_EQ(hidden->getParent(), nullptr);
        EXPECT_EQ(captions(shown), c.buttons);
        for (int i = 0; i < int(c.buttons.size()); ++i) EXPECT_TRUE(button(shown, i)->isEnabled());
        EXPECT_EQ(layer->getCaption()->getString(), text("Pause"));
        EXPECT_EQ(layer->getAudioMenu()->getParent(), layer);
        EXPECT_NE(layer->getBackGround(), nullptr);

        EXPECT_LT(layer->getShadow()->getOpacity(), c.shadow) << "the shadow fades in";
        // The fade is over within these frames, and from then on the opacity has to match the case
        // exactly, 150 or 165.
        frames(6);
        EXPECT_EQ(layer->getShadow()->getOpacity(), c.shadow);

        // The same layer switched to the other column.
        layer->appearanceMenu(!c.resumeOnly);
        EXPECT_EQ(hidden->getParent(), layer);
        EXPECT_EQ(shown->getParent(), nullptr);
        layer->resume();
        frames(8);
    }
}

TEST_F(GamePauseGSTest, EachChoiceLeavesForTheBattleOrTheLevelMap) {
    // The stack holds three scenes during a pause. Resume and the back key take off one and leave
    // 2; restart and exit take off the battle as well and leave 1, and only restart reports level
    // 2 to the handler.
    struct Case {
        const char* what;
        bool resumeOnly;
        int index;             // the button's place in its column, -1 for the back key
        size_t scenesAfter;    // bottom, battle, pause
        bool restarted;
    } cases[] = {
        {"resume", true, 0, 2, false},
        {"back key", false, -1, 2, false},
        {"resume in the whole column", false, 2, 2, false},
        {"restart", false, 1, 1, true},
        {"exit", false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restarts.clear();
        GameGS* battle = pushBattle();
        GamePauseGS* layer = pause(c.resumeOnly);
        frames(6);
        ASSERT_EQ(director()->getSceneCount(), 3u);
        GameMenu* menu = c.resumeOnly ? layer->getShortMenu() : layer->getFullMenu();
        // The point is taken before the choice, as the button may be gone afterwards. In the whole
        // column the lowest button is Exit, so if the second tap counted, a resume would end with
        // one scene instead of two.
        const Vec2 lowest = button(menu, 0)->convertToWorldSpaceAR(Vec2());
        if (c.index < 0) backKey();
        else tap(button(menu, c.index));
        frames(1);   // a button's action runs one step after its tap
        // A second choice while the first is under way changes nothing.
        backKey();
        tap(lowest);
        frames(10);

        EXPECT_EQ(director()->getSceneCount(), c.scenesAfter);
        if (c.scenesAfter == 2) EXPECT_EQ(GameGS::getInstance(), battle);
        else EXPECT_EQ(GameGS::getInstance(), nullptr);
        // Exit and restart leave the same number of scenes, so this list is what tells them apart.
        EXPECT_EQ(restarts, c.restarted ? std::vector<int>{2} : std::vector<int>{});
        // Back to the bottom scene for the next case.
        while (director()->getSceneCount() > 1) {
            director()->popScene();
            frames(1);
        }
        frames(2);
    }
}

TEST_F(GamePauseGSTest, TheSameBackgroundCannotBeSetTwice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No battle is pushed here, since only the layer's own background is of interest.
    GamePauseGS* layer = pause(true);
    Sprite* background = layer->getBackGround();
    ASSERT_NE(background, nullptr);
    Sprite* other = Sprite::create();
    background->retain();   // held here so that we can see it taken off
    layer->setBackGround(other);
    EXPECT_EQ(layer->getBackGround(), other);
    EXPECT_EQ(background->getParent(), nullptr);
    background->release();
    // Setting a new sprite takes the old one off its parent. With the same sprite that would
    // remove the very background being set, so the check stops the program instead.
    EXPECT_DEATH(layer->setBackGround(other), "m_background != sprite");
}

TEST_F(GamePauseGSTest, OverTheBattleTheSnapshotShowsShadedUnderTheCaptionAndTheButtons) {
    GameGS* battleLayer = pushBattle();
    int fullButtons = 0, shortButtons = 0;
    for (bool resumeOnly : {true, false}) {
        SCOPED_TRACE(resumeOnly ? "resume only" : "full");
        // The battle as the snapshot takes it, without the wave's countdown.
        battleLayer->getInterfaceNode()->getChildByTag(GameGS::kTagPredelayLabel)->setVisible(false);
        // This picture is taken while the battle is still the running scene; once the pause is
        // pushed, the battle can only be seen through the snapshot.
        const Picture battle = Picture::ofRunningScene();
        GamePauseGS* layer = pause(resumeOnly);
        frames(10);
        support_test::screenshot(resumeOnly ? "pause-resume-only" : "pause-full");
        GameMenu* menu = resumeOnly ? layer->getShortMenu() : layer->getFullMenu();
        ASSERT_NE(menu, nullptr);
        // The shadow has to come first: erasing the first entry below brings the shade back into
        // the picture while the menu, the caption and the audio menu stay hidden.
        std::vector<Node*> over = {layer->getShadow(), menu, layer->getCaption(), layer->getAudioMenu()};
        // Under it all, the battle as it was.
        const Picture snapshot = Picture::without(over);
        const Difference changed = Difference::between(snapshot, battle, snapshot.whole(), 12);
        EXPECT_LT(changed.share, 0.01f) << "the snapshot is the battle: " << changed;
        // The shade darkens it.
        over.erase(over.begin());
        // The two pictures now differ by the shadow alone. It must change more than half of the
        // screen, and a negative gain means darker.
        const Difference shade = Difference::between(Picture::without(over), snapshot, snapshot.whole());
        EXPECT_GT(shade.share, 0.5f) << shade;
        EXPECT_LT(shade.gain, -15) << "darker: " << shade;
        // Each button shows in its own place; the short column has fewer.
        int& shown = resumeOnly ? shortButtons : fullButtons;
        for (Node* button : menu->getChildren()) {
            if (!button->isVisible()) continue;
            shown += picture_test::expectShownInItsPlace(button, layout_test::worldBox(button), 0.6f).pixels;
        }
        const Difference caption = Difference::madeBy({layer->getCaption()});
        EXPECT_GT(caption.pixels, 300) << "the caption: " << caption;
        // The pause has to be gone before the next turn, whose first picture must again show the
        // battle itself.
        layer->resume();
        frames(10);
    }
    // The whole column has three times as many buttons, but captions differ in size, so only more
    // than double the pixels is asked for.
    EXPECT_GT(fullButtons, 2 * shortButtons) << "three buttons against one";
}
