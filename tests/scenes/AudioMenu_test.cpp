/*
 * Checks the sound and music switches: where they sit, what a tap changes and what is stored. Each
 * switch is a pair of buttons of which one is visible, and a tap on the visible one has to reach
 * the audio engine, the stored settings and every menu on the scene. The tests tap one menu and
 * read another, then reload the settings to see what a new run would find.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/UserDefault.h"
#include "scenes/AudioMenu.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/AudioEngine.h"
#include "support/ImageManager.h"

using namespace platform;
using menu_test::MenuFixture;

namespace {

class AudioMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The image manager is shared by all tests, so the sheet is loaded only when an earlier
        // test has not done it.
        if (!ImageManager::shared()->sheetTexture("plist/interface.plist"))
            ImageManager::shared()->load_plist("plist/interface.plist");
    }
    AudioMenu* addMenu() {
        AudioMenu* menu = AudioMenu::create();
        scene->addChild(menu);
        return menu;
    }
    // Which button of each pair shows, as "sound on|off, music on|off".
    static std::string shown(const AudioMenu* m) {
        // Exactly one button of a pair may be visible. If both or neither were, the text below
        // would still read plausibly, so this is checked first.
        EXPECT_NE(m->getSoundOnButton()->isVisible(), m->getSoundOffButton()->isVisible());
        EXPECT_NE(m->getMusicOnButton()->isVisible(), m->getMusicOffButton()->isVisible());
        return std::string("sound ") + (m->getSoundOnButton()->isVisible() ? "on" : "off") + ", music " +
               (m->getMusicOnButton()->isVisible() ? "on" : "off");
    }
};

}  // namespace

TEST_F(AudioMenuTest, TheSwitchesSitInTheTopRightCornerAndAFreshInstallationHasBothOn) {
    AudioMenu* menu = addMenu();
    EXPECT_EQ(shown(menu), "sound on, music on");
    // A thumb's width (92) left of the music switch.
    EXPECT_EQ(menu->getSoundOnButton()->getPosition(), Vec2(1366 - 167, 768 - 75));
    // Both buttons of a pair share one place, so the next tap there switches back. On the 1366
    // wide screen the centres are at x 1199 and 1291, which is 92 apart.
    EXPECT_EQ(menu->getSoundOffButton()->getPosition(), Vec2(1366 - 167, 768 - 75));
    EXPECT_EQ(menu->getMusicOnButton()->getPosition(), Vec2(1366 - 75, 768 - 75));
    EXPECT_EQ(menu->getMusicOffButton()->getPosition(), Vec2(1366 - 75, 768 - 75));
}

TEST_F(AudioMenuTest, ATapFlipsTheSwitchInEveryMenuAndTheStoredSwitchSurvivesARestart) {
    AudioMenu* mainMenu = addMenu();
    AudioMenu* pauseMenu = addMenu();   // a second copy, as the pause screen shows

    tap(mainMenu->getSoundOnButton());
    EXPECT_FALSE(AudioEngine::isSoundEnabled());
    EXPECT_EQ(shown(mainMenu), "sound off, music on");
    EXPECT_EQ(shown(pauseMenu), "sound off, music on");

    tap(pauseMenu->getMusicOnButton());
    EXPECT_FALSE(AudioEngine::isMusicEnabled());
    EXPECT_EQ(shown(mainMenu), "sound off, music off");

    // A new run reads the settings file again.
    restartSettings();
    // The default passed is the opposite of the expected value, so a key that was never stored
    // fails the test.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("sound_enabled", true));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("music_enabled", true));
    pauseMenu->removeFromParent();
    AudioMenu* later = addMenu();   // built after the switch: the pause screen next time
    EXPECT_EQ(shown(later), "sound off, music off");

    tap(later->getSoundOffButton());
    tap(later->getMusicOffButton());
    EXPECT_TRUE(AudioEngine::isSoundEnabled());
    EXPECT_TRUE(AudioEngine::isMusicEnabled());
    // Tapped in the newest menu, read in the oldest: menus built earlier follow as well.
    EXPECT_EQ(shown(mainMenu), "sound on, music on");
    restartSettings();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("sound_enabled", false));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("music_enabled", false));
}
