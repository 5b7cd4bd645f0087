#pragma once
// The decoration editor of the level editor: the trees, walls, bases and stones of a level, shown as
// the battle shows them. A touch chooses the topmost decoration under it; a drag from empty ground
// sweeps a rectangle that chooses every decoration standing in it, and a drag from inside that
// rectangle moves them all. Writes the level file's `decorations` section. Typing "e" removes the
// chosen decorations.

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "scenes/EditorTool.h"
#include "support/support.h"

namespace platform {
class DrawNode;
class Menu;
class Touch;
}  // namespace platform

class DecorationEditor : public EditorTool {
public:
    struct decor {
        std::string name;                  // the element name in the file: tree2, wall, base0
        platform::Node* node = nullptr;    // child of the editor layer
    };

    static constexpr int kZMenu = 99;
    static constexpr int kZAdded = 1;
    static constexpr int kZSelection = 98;
    // Tree kinds the menu offers: the green island's four, the desert's two and the north's two.
    static constexpr int kTreeKinds = 8;

    // Loads level 0 and starts disabled.
    static DecorationEditor* create();

    // Loads the decorations of level `index`; unsaved changes are dropped.
    void selectLevel(int index);
    // Writes the decorations into the level file. False, with the reason in `error`, when it must
    // not or cannot be written.
    bool saveLevel(std::string* error = nullptr);

    // A tree cluster of kind `kind` at `position`.
    void addTree(int kind, const Point& position);
    // The picture `name` of the creep sheet at `position`; nothing when there is no such frame.
    void addObject(const std::string& name, const Point& position);
    // Removes every chosen decoration.
    void removeSelected();

    // The `z` written for a decoration of this name: 10 for trees, 1 for stones, 0 otherwise.
    static int depthForName(const std::string& name);

    const std::vector<decor>& getDecorations() const { return m_decorations; }
    const std::vector<platform::Node*>& getSelection() const { return m_selection; }
    const platform::Rect& getSelectionRect() const { return m_rect; }
    bool isRectActive() const { return m_rectActive; }
    platform::Menu* getMenu() const { return m_menu; }

protected:
    DecorationEditor() = default;
    bool init() override;

    bool onTouchBegan(platform::Touch* touch) override;
    void onTouchMoved(platform::Touch* touch) override;
    void onTouchEnded(platform::Touch* touch) override;
    void showControls(bool shown) override;
    void removeChosen() override { removeSelected(); }

private:
    void clearSelection();
    // The rectangle between the point where the sweep began and `p`.
    void sweepTo(const Point& p);
    // Outlines the sweep and the chosen decorations.
    void drawSelection();

    platform::Menu* m_menu = nullptr;
    std::vector<decor> m_decorations;
    std::vector<platform::Node*> m_selection;   // nodes of chosen decorations
    platform::Rect m_rect;
    bool m_rectActive = false;
    bool m_rectDragging = false;

    Point m_sweepStart;
    platform::DrawNode* m_selectionMarks = nullptr;
};
