#pragma once
// The tower-place editor of the level editor: one marker per tower place of a level, chosen by a
// touch within 50 units, dragged, added and removed; writes the level file's `towerplaces` section
// with two decimals. Typing "e" removes the chosen marker.

#include <string>
#include <vector>

#include "scenes/EditorTool.h"
#include "support/support.h"

namespace platform {
class Menu;
class Sprite;
class Touch;
}  // namespace platform

// How near a touch must come to a tower place to choose it.
extern const float radiusPlace;

class TowerPlacesEditor : public EditorTool {
public:
    static constexpr int kZMenu = 99;

    // Loads level 0 and starts disabled.
    static TowerPlacesEditor* create();

    // Loads the places of level `index`; unsaved changes are dropped.
    void selectLevel(int index);
    // Writes the places into the level file. False, with the reason in `error`, when it must not or
    // cannot be written.
    bool saveLevel(std::string* error = nullptr);

    // A new marker at `position`; nothing is chosen afterwards.
    void addPlace(const Point& position);
    // Removes the chosen marker; the one after it in the list is chosen next.
    void removeSelected();

    const std::vector<platform::Sprite*>& getMarkers() const { return m_markers; }
    platform::Sprite* getSelected() const { return m_selected; }
    platform::Menu* getMenu() const { return m_menu; }

protected:
    TowerPlacesEditor() = default;
    bool init() override;

    bool onTouchBegan(platform::Touch* touch) override;
    void onTouchMoved(platform::Touch* touch) override;
    void showControls(bool shown) override;
    void removeChosen() override { removeSelected(); }

private:
    void select(platform::Sprite* marker);

    platform::Menu* m_menu = nullptr;
    std::vector<platform::Sprite*> m_markers;   // children of the layer
    platform::Sprite* m_selected = nullptr;
};
