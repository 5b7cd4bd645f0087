#pragma once
// The level editor: a level's ground picture with three editing layers over it, the route editor,
// the tower-place editor and the decoration editor, of which one at a time takes touches and typed
// text. Buttons on the right choose the level (27 of them, three islands of nine), the editor
// ("Paths", "Places", "Decor"), save all three sections of the level file, or leave ("Close", or the
// back key); they lie on a panel that covers everything past the field's right edge, as the
// battle's does. A developer's tool: no screen of the game opens it. One exists at a time.

#include <string>

#include "platform/Color.h"
#include "platform/MenuItem.h"
#include "platform/Scene.h"
#include "scenes/BackKey.h"
#include "support/support.h"

namespace platform {
class LabelTTF;
class Menu;
class Sprite;
class TextInputDelegate;
}  // namespace platform

class DecorationEditor;
class MenuItemTextBG;
class PathEditor;
class TowerPlacesEditor;

class EditorScene : public platform::Scene {
public:
    static constexpr int kZGround = -1;
    static constexpr int kZEditor = 999;
    static constexpr int kZPanel = 9998;
    static constexpr int kZMenu = 9999;
    static constexpr int kTagCloseButton = 2000;
    static constexpr int kZStatus = 10000;
    // The editing tools, in the order of their buttons.
    static constexpr int kToolPaths = 0;
    static constexpr int kToolPlaces = 1;
    static constexpr int kToolDecorations = 2;
    static constexpr int kToolCount = 3;

    // The editor with level 0 loaded and the route editor active.
    static EditorScene* create();
    static EditorScene* shared();
    ~EditorScene() override;

    // Loads level `index` into every editor (unsaved changes are dropped) and shows its ground.
    void selectLevel(int index);
    int getLevelIndex() const { return m_levelIndex; }
    // The route, tower-place or decoration editor (kTool...) takes the touches.
    void chooseTool(int tool);
    // Writes the routes, the decorations and the tower places into the level file. False when any
    // of them was not written; the status line says why.
    bool save();

    platform::Sprite* getGround() const { return m_ground; }
    platform::Sprite* getPanel() const { return m_panel; }
    platform::Menu* getMenu() const { return m_menu; }
    PathEditor* getPathEditor() const { return m_pathEditor; }
    TowerPlacesEditor* getTowerPlacesEditor() const { return m_towerPlacesEditor; }
    DecorationEditor* getDecorationEditor() const { return m_decorationEditor; }
    // The line at the bottom of the screen that tells what happened to the level file.
    const std::string& getStatus() const;

    // ---- shared by the editing layers
    // A grey editor button with black text at `position` (full-size units, scaled to the screen).
    static MenuItemTextBG* textButton(const std::string& text, const Point& position,
                                      platform::MenuItem::Callback action);
    // Puts an editing layer's buttons on the panel, over the field.
    void addControls(platform::Node* controls);
    // Makes `delegate` the receiver of typed text (or lets it go, when it has it).
    static void attachKeyboard(platform::TextInputDelegate* delegate, bool attach);

protected:
    EditorScene() = default;
    bool init() override;

private:
    void createMenu();
    // Marks the button tagged `chosenTag` among the `count` buttons tagged from `firstTag` on.
    void markChosen(int firstTag, int count, int chosenTag);
    void setStatus(const std::string& text);

    static EditorScene* s_instance;

    platform::Sprite* m_ground = nullptr;
    platform::Sprite* m_panel = nullptr;
    platform::Menu* m_menu = nullptr;
    DecorationEditor* m_decorationEditor = nullptr;
    PathEditor* m_pathEditor = nullptr;
    TowerPlacesEditor* m_towerPlacesEditor = nullptr;
    int m_levelIndex = 0;

    platform::LabelTTF* m_status = nullptr;
    platform::Sprite* m_statusBackground = nullptr;
    BackKey m_backKey;
};
