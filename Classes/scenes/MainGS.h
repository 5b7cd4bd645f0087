#pragma once
// The main menu: the title over the island background, the play button, the sound switches and the
// language button, which opens the language picker. It
// is the bottom scene for the whole run; the level map is pushed over it and popped back to it.
// The first play loads the sprite sheets and large pictures behind the loading screen; later ones
// open the map at once.

#include <functional>
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "scenes/BackKey.h"

namespace platform {
class MenuItem;
class Scene;
}

class AudioMenu;
class GameMenu;
class MenuItemImageWithText;

class MainGS : public platform::Layer {
public:
    // Depth and tag of the loading screen.
    static constexpr int kLoaderTag = 999;
    // Depth and tag of the language picker.
    static constexpr int kLanguagePickerTag = 998;
    // Depth of a note to the player: over the menus, under the picker and the loader.
    static constexpr int kZNote = 900;

    // A new scene holding a new main menu.
    static platform::Scene* scene();
    static MainGS* create();

    // The play button: loads what is still pending, then opens the level map.
    void pushGame();
    void pushGameAfterLoading();
    // The continue button: the battle that was left, rebuilt from its log and shown paused. One
    // that cannot be continued (another version's, damaged) is set aside with a note saying so.
    void continueBattle();
    // The note the menu shows, or "" when there is none.
    std::string getNote() const;
    // The language button: lays the language picker over the menu; its choice shows at once.
    void openLanguagePicker();
    // Shows the loading screen over the menu for the map's pictures and every sprite sheet.
    void loadResources(std::function<void()> done);

    // The level map's scene, made when play opens the map: the island map unless replaced. With
    // none (null), play leaves the player on the main menu.
    static void setLevelMapScene(std::function<platform::Scene*()> make);
    // The pictures and sheets the loading screen loads, in order.
    static std::vector<std::string> resourceTextures();
    static std::vector<std::string> resourceSheets();
    // True until the first play has started the loading (once per process).
    static bool isResourcesPending();
    static void setResourcesPending(bool pending);
    // Every sprite sheet the game uses, loaded at once and not again (the runs that start past the
    // menu, the editor, the tests); the first play then has nothing left to load.
    static void loadSheets();

    GameMenu* getGameMenu() const { return m_menu; }
    MenuItemImageWithText* getLanguageButton() const { return m_languageButton; }
    AudioMenu* getAudioMenu() const { return m_audioMenu; }

    void onEnter() override;
    void onExit() override;

protected:
    MainGS() = default;
    bool init() override;

private:
    void setMenusEnabled(bool enabled);
    void showBattleNotContinued();
    // The captions in the current language (it changes in the language picker).
    void showTexts();
    void listenBackKey();

    GameMenu* m_menu = nullptr;         // children
    MenuItemImageWithText* m_continueButton = nullptr;
    GameMenu* m_languageMenu = nullptr;
    MenuItemImageWithText* m_languageButton = nullptr;
    AudioMenu* m_audioMenu = nullptr;
    BackKey m_backKey;
};
