/*
 * Plays through the main menu by taps and back-key events: the first play with its loader, later
 * plays, leaving the menu, and choosing a language. The fixture replaces the level map with an
 * empty scene and counts how often one is made, so a test can tell that play got through by
 * comparing the running scene with mapScene. Whether resources are still pending, the map factory
 * and the language are shared by the whole program, so each test sets the pending flag before it
 * starts the menu. Taps and keys are followed by frames, which let scene changes take effect
 * before they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFit.h"
#include "MenuFixture.h"
#include "platform/AutoreleasePool.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/RefPtr.h"
#include "platform/Scene.h"
#include "platform/TextureCache.h"
#include "platform/UserDefault.h"
#include "scenes/AudioMenu.h"
#include "scenes/GameMenu.h"
#include "scenes/LanguagePicker.h"
#include "scenes/LayerLoader.h"
#include "scenes/MainGS.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/ImageManager.h"
#include "support/Language.h"

using namespace platform;
using menu_test::MenuFixture;

namespace {

class MainGSTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Clears the director after the base set-up, so that the menu started by runMainMenu is
        // the bottom scene and the scene counts below start from one.
        director()->reset();
        // The factory is kept statically and captures this fixture, so TearDown has to take it
        // away again; left in place, a later play would write into a destroyed test.
        MainGS::setLevelMapScene([this] {
            ++mapsMade;
            mapScene = Scene::create();
            return mapScene;
        });
    }
    void TearDown() override {
        MainGS::setLevelMapScene(nullptr);
        MenuFixture::TearDown();
    }
    // The main menu as the program starts it.
    MainGS* runMainMenu() {
        director()->runWithScene(MainGS::scene());
        frames(1);
        // The menu is expected as the first child of its scene. An empty scene or a first child of
        // another type gives null, which the tests check before going on.
        return director()->getRunningScene()->getChildren().empty()
                   ? nullptr
                   : dynamic_cast<MainGS*>(director()->getRunningScene()->getChildren().front());
    }
    static MenuItemImageWithText* playButton(MainGS* menu) {
        // Tag 0 is the play button and tag 1 the resume button. The cast is unchecked, so it holds
        // only while the item with tag 0 is a MenuItemImageWithText.
        return static_cast<MenuItemImageWithText*>(menu->getGameMenu()->getChildByTag(0));
    }

    int mapsMade = 0;
    Scene* mapScene = nullptr;
};

}  // namespace

TEST_F(MainGSTest, TheFirstPlayLoadsEverythingBehindTheLoaderAndTheSecondOpensTheMapAtOnce) {
    // Set explicitly because the flag outlives a test: the first play clears it, and a later menu
    // would then skip the loader.
    MainGS::setResourcesPending(true);
    MainGS* menu = runMainMenu();
    ASSERT_NE(menu, nullptr);
    MenuItemImageWithText* play = playButton(menu);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getPosition(), Vec2(683, 35 + 60)) << "centred, 35 above the bottom";
    EXPECT_TRUE(play->isEnabled());

    tap(play);
    frames(1);
    auto* loader = dynamic_cast<LayerLoader*>(menu->getChildByTag(MainGS::kLoaderTag));
    ASSERT_NE(loader, nullptr) << "the first play shows the loader";
    EXPECT_EQ(loader->getLocalZOrder(), 999);
    EXPECT_FALSE(MainGS::isResourcesPending());
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(menu->getAudioMenu()->isEnabled());

    std::vector<std::string> textures = MainGS::resourceTextures();
    ASSERT_EQ(textures.size(), 3u);
    for (const std::string& sheet : MainGS::resourceSheets())
        textures.push_back(sheet.substr(0, sheet.size() - 6) + ".png");
    EXPECT_EQ(loader->getTextures(), textures);
    EXPECT_EQ(loader->getPlists().front(), "plist/islands/island_1.plist");
    EXPECT_EQ(loader->getPlists()[1], "plist/islands/island1.plist");
    EXPECT_EQ(loader->getPlists().back(), "plist/explosions.plist");

    // Before the load ends mapScene is still null and cannot equal the running scene, so this
    // waits until the factory has been called and its scene is shown.
    ASSERT_TRUE(framesUntil([&] { return director()->getRunningScene() == mapScene; }));
    EXPECT_EQ(mapsMade, 1);
    EXPECT_EQ(menu->getChildByTag(MainGS::kLoaderTag), nullptr) << "the loader is gone";
    for (const std::string& name : textures)
        EXPECT_NE(TextureCache::getInstance()->getTextureForKey(name), nullptr) << name;
    for (const std::string& sheet : MainGS::resourceSheets())
        EXPECT_NE(ImageManager::shared()->sheetTexture(sheet), nullptr) << sheet;

    // Back from the map: the menu works again, and play now opens the map at once.
    director()->popScene();
    frames(1);
    // The map was laid over the menu's scene, so popping it brings back the same menu object and
    // the play pointer taken earlier still holds.
    ASSERT_EQ(director()->getRunningScene()->getChildren().front(), menu);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_TRUE(menu->getAudioMenu()->isEnabled());
    tap(play);
    frames(1);
    EXPECT_EQ(menu->getChildByTag(MainGS::kLoaderTag), nullptr) << "no loader the second time";
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), mapScene);
    // Two calls of the factory: the map is built anew for each play, and mapScene now points to
    // the second one.
    EXPECT_EQ(mapsMade, 2);
}

TEST_F(MainGSTest, AMenuTakenDownWhileItsLoaderRunsIsFreedWithIt) {
    // The run ends right after the first play (the back key a frame later): the loader's
    // call-back held the menu it lay on, and the two kept each other for good.
    MainGS::setResourcesPending(true);
    // The reference keeps the menu alive through the reset, so its count can still be read
    // afterwards. A plain pointer might dangle by then.
    RefPtr<MainGS> menu(runMainMenu());
    ASSERT_NE(menu, nullptr);
    tap(playButton(menu.get()));
    frames(1);
    // Holding the loader as well lets it outlive its scene, so the textures it asked for still
    // have somewhere to report.
    RefPtr<LayerLoader> loader(dynamic_cast<LayerLoader*>(menu->getChildByTag(MainGS::kLoaderTag)));
    ASSERT_NE(loader, nullptr);
    director()->reset();
    // Objects in the pool keep a reference until it is cleared. Without this step the count could
    // be above 1 although nobody else holds the menu.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(menu->getReferenceCount(), 1u) << "only the test holds the menu";
    // The textures' answers still come, to a loader that calls nobody.
    frames(2);
    EXPECT_EQ(menu->getReferenceCount(), 1u);
    EXPECT_EQ(mapsMade, 0);
}

TEST_F(MainGSTest, WithoutALevelMapPlayLeavesTheMenuReadyAndTheBackKeyEndsTheRun) {
    MainGS::setResourcesPending(false);
    // Takes away the factory SetUp installed, so play has no scene to open.
    MainGS::setLevelMapScene(nullptr);
    MainGS* menu = runMainMenu();
    ASSERT_NE(menu, nullptr);
    tap(playButton(menu));
    frames(2);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_TRUE(playButton(menu)->isEnabled()) << "the player can still use the menu";

    // The last argument is true for a press and false for a release. The menu acts on the release,
    // which is why the other tests send that alone.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, true);
    frames(1);
    EXPECT_FALSE(director()->isEnding()) << "the press alone does nothing";
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(1);
    EXPECT_TRUE(director()->isEnding()) << "releasing back pops the bottom scene";
    EXPECT_EQ(director()->getSceneCount(), 0u);
}

TEST_F(MainGSTest, TheBackKeyOnTheMapIsNotTheMainMenus) {
    MainGS::setResourcesPending(false);
    MainGS* menu = runMainMenu();
    ASSERT_NE(menu, nullptr);
    tap(playButton(menu));
    frames(2);
    ASSERT_EQ(director()->getRunningScene(), mapScene);
    // The menu's scene still lies under the map. If its key handler answered here, the map would
    // be popped and the count would fall to 1.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(1);
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the hidden main menu does not pop the map";
}

TEST_F(MainGSTest, TheLanguagePickerShowsEveryLanguageAndItsChoiceIsStoredAndShownAtOnce) {
    MainGS::setResourcesPending(false);
    Language* texts = Language::shared();
    // Fixes the starting language, as the shared object may carry another one over from an earlier
    // test; the last line of this test sets it back.
    texts->set("en");
    MainGS* menu = runMainMenu();
    ASSERT_NE(menu, nullptr);
    MenuItemImageWithText* button = menu->getLanguageButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLabelNormal()->getString(), "English");

    // Taps the language button and looks the picker up by its tag. The result is null if none
    // opened, so callers check it.
    auto openPicker = [&]() -> LanguagePicker* {
        tap(button);
        frames(2);
        return dynamic_cast<LanguagePicker*>(menu->getChildByTag(MainGS::kLanguagePickerTag));
    };
    LanguagePicker* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(playButton(menu)->isEnabled()) << "the menu below waits";
    EXPECT_EQ(picker->languages(), (std::vector<std::string>{"en", "ru", "de", "es", "fr", "pt"}));
    std::vector<std::string> names;
    for (MenuItemImageWithText* b : picker->buttons()) names.push_back(b->getLabelNormal()->getString());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Русский", "Deutsch", "Español", "Français", "Português"}));
    // English is spoken now and has index 0, so that label alone must differ from white; the
    // comparison is expected to be true for every other index.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(picker->buttons()[i]->getLabelNormal()->getColor() == Color3B::white(), i != 0)
            << names[i] << ": only the language spoken now stands out";
    // Two columns read top to bottom, none over another.
    std::vector<Rect> box;
    for (MenuItemImageWithText* b : picker->buttons()) box.push_back(layout_test::worldBox(b->getNormalImage()));
    // Indexes 0 to 2 run down the left column and 3 to 5 down the right, so buttons 0 and 3 share
    // a row. Y grows upwards, hence the greater middle for the upper button.
    EXPECT_GT(box[0].getMidY(), box[1].getMidY());
    EXPECT_GT(box[1].getMidY(), box[2].getMidY());
    EXPECT_LT(box[0].getMidX(), box[3].getMidX());
    EXPECT_EQ(box[0].getMidY(), box[3].getMidY());
    for (size_t i = 0; i < box.size(); ++i) {
        EXPECT_TRUE(layout_test::inside(box[i], Rect(0, 0, 1366, 768))) << names[i];
        // Starting at i + 1 compares each pair once and never a box with itself: 15 pairs for six
        // buttons.
        for (size_t j = i + 1; j < box.size(); ++j)
            EXPECT_FALSE(box[i].intersectsRect(box[j])) << names[i] << " / " << names[j];
    }

    // Back closes it without a change, and does not end the run.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(2);
    EXPECT_FALSE(director()->isEnding());
    EXPECT_EQ(menu->getChildByTag(MainGS::kLanguagePickerTag), nullptr);
    EXPECT_EQ(texts->currentId(), "en");
    EXPECT_TRUE(playButton(menu)->isEnabled());
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(kUserLanguage), "");

    // A choice: stored, and the menu speaks it at once.
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Index 2 is "de" in the list checked above.
    tap(picker->buttons()[2]);
    frames(3);
    EXPECT_EQ(menu->getChildByTag(MainGS::kLanguagePickerTag), nullptr);
    EXPECT_EQ(texts->currentId(), "de");
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(kUserLanguage), "de");
    EXPECT_EQ(button->getLabelNormal()->getString(), "Deutsch");
    // The same menu object is asked again, so the German label shows that its texts were renewed
    // without building a new menu.
    auto* resume = static_cast<MenuItemImageWithText*>(menu->getGameMenu()->getChildByTag(1));
    EXPECT_EQ(resume->getLabelNormal()->getString(), "Fortsetzen");
    EXPECT_TRUE(playButton(menu)->isEnabled());
    EXPECT_TRUE(menu->getAudioMenu()->isEnabled());

    // The back key belongs to the menu again: it ends the run.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, 0, false);
    frames(1);
    EXPECT_TRUE(director()->isEnding());
    texts->set("en");
}
