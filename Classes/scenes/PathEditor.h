#pragma once
// The route editor of the level editor: the main lane of every route of a level, drawn over the
// ground picture and edited with the finger. Dragging a point moves it, dragging a segment moves
// both its ends, a double tap on a segment puts a new point there; the left and right lanes follow
// the main lane 25 units to each side. Writes the level file's `routes` section, renumbering the
// routes 0, 1, 2 ... in list order. Typing "e" deletes the current route.

#include <list>
#include <string>
#include <vector>

#include "game/TripleRoute.h"
#include "platform/Color.h"
#include "scenes/EditorTool.h"

namespace platform {
class DrawNode;
class LabelBMFont;
class Node;
class Menu;
class MenuItem;
class Sprite;
class Touch;
}  // namespace platform

class MenuItemTextBG;

class PathEditor : public EditorTool {
public:
    static constexpr int kMaxRoutes = 10;
    static constexpr float kSideLaneDistance = 25.f;
    static constexpr float kPointCatchDistance = 5.f;
    static constexpr float kSegmentCatchDistance = 3.f;
    static constexpr float kDoubleTapTime = 0.5f;
    static constexpr float kLineWidth = 2.f;
    static constexpr int kNone = -1;

    static PathEditor* create();

    void selectLevel(int index) { loadMap(index); }

    // Reads the routes of level `index` (one default route when it has none).
    void loadMap(int index);
    // Writes the routes into the level file. False, with the reason in `error`, when it must not or
    // cannot be written.
    bool menuSave(std::string* error = nullptr);

    // A new straight route across the field, made current; none beyond the tenth.
    void addNewRoute(RouteType type);
    // The first route becomes current; the last one deleted leaves a new default route.
    void deleteCurrentRoute();
    // The route of the button's tag (limited to the routes there are) becomes current.
    void menuSelectRoute(platform::MenuItem* button);
    void updateRouteButtons();
    // The left and right lanes of the current route from its main lane.
    void buildSecondRoute();
    // The left and right lanes of `route`, 25 units from its main lane along the bisectors of the
    // neighbouring segments' normals (copies of the main lane when it has fewer than two points).
    static void buildSideLanes(TripleRoute& route);

    // A tap at the end of a touch that held a segment: the second of two within half a second puts
    // a point there.
    void click(const Point& location);

    // ---- queries
    const std::list<TripleRoute>& getRoutes() const { return m_routes; }
    // The route at position `i` of the list, or null.
    const TripleRoute* getRoute(int i) const;
    // Position of the current route in the list, -1 when there is none.
    int getCurrentRouteIndex() const;
    const TripleRoute* getCurrentRoute() const;
    int getDraggedPoint() const { return m_draggedPoint; }
    int getHeldSegment() const { return m_heldSegment; }
    MenuItemTextBG* getRouteButton(int i) const { return m_routeButtons[i]; }
    platform::Menu* getRouteMenu() const { return m_routeMenu; }
    platform::Menu* getMainMenu() const { return m_mainMenu; }
    platform::LabelBMFont* getStartLabel() const { return m_startLabel; }
    platform::LabelBMFont* getFinishLabel() const { return m_finishLabel; }
    // Markers drawn on route points (reused from frame to frame).
    size_t getVisibleMarkerCount() const { return m_visibleMarkers; }

    void update(float dt) override;

protected:
    PathEditor() = default;
    bool init() override;

    bool onTouchBegan(platform::Touch* touch) override;
    void onTouchMoved(platform::Touch* touch) override;
    void onTouchEnded(platform::Touch* touch) override;
    // A cancelled touch lets go of what it held, without the tap a lifted one may be.
    void onTouchCancelled(platform::Touch* touch) override;
    // The routes, the menus and the labels.
    void showControls(bool shown) override;
    void removeChosen() override { deleteCurrentRoute(); }

private:
    TripleRoute* current();
    void placeLabels();
    // Where a caption of a route's end at `at` shows: there, moved in to lie wholly on the field.
    static Point onField(const Point& at, const platform::Node* label);
    // Draws the routes again when they changed: lines into the draw node, markers from the pool.
    void refreshDrawing();
    void drawLane(const Route& lane, const platform::Color4F& color);

    platform::LabelBMFont* m_startLabel = nullptr;
    platform::LabelBMFont* m_finishLabel = nullptr;
    int m_draggedPoint = kNone;   // position in the current main lane
    int m_heldSegment = kNone;    // position of the segment's first point in the current main lane
    std::list<TripleRoute> m_routes;
    std::list<TripleRoute>::iterator m_currentRoute = m_routes.end();
    MenuItemTextBG* m_routeButtons[kMaxRoutes] = {};
    float m_clickTimer = 0.f;
    int m_clickState = 0;
    platform::Menu* m_routeMenu = nullptr;
    platform::Menu* m_mainMenu = nullptr;

    platform::DrawNode* m_lines = nullptr;   // children of the layer, drawn before the menus
    platform::Node* m_markerLayer = nullptr;
    std::vector<platform::Sprite*> m_markers;
    size_t m_visibleMarkers = 0;
    bool m_drawingDirty = true;
};
