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
#include "platform/Layer.h"
#include "platform/RefPtr.h"
#include "platform/TextInputDelegate.h"

namespace platform {
class DrawNode;
class EventListenerTouchOneByOne;
class LabelBMFont;
class Node;
class Menu;
class MenuItem;
class Sprite;
class Touch;
}  // namespace platform

class MenuItemTextBG;

class PathEditor : public platform::Layer, public platform::TextInputDelegate {
public:
    static constexpr int kMaxRoutes = 10;
    static constexpr float kSideLaneDistance = 25.f;
    static constexpr float kPointCatchDistance = 5.f;
    static constexpr float kSegmentCatchDistance = 3.f;
    static constexpr float kDoubleTapTime = 0.5f;
    static constexpr float kLineWidth = 2.f;
    static constexpr int kNone = -1;

    static PathEditor* create();
    ~PathEditor() override;

    // Takes touches and typed text while enabled; shows the routes, the menus and the labels only
    // then.
    void setEnabled(bool enabled);
    bool getIsEnabled() const { return m_enabled; }
    void selectLevel(int index) { loadMap(index); }
    int getLevelIndex() const { return m_levelIndex; }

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

    // ---- typed text
    void insertText(const std::string& utf8) override;
    void deleteBackward() override {}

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
    void onEnter() override;
    void onExit() override;

protected:
    PathEditor() = default;
    bool init() override;

    bool onTouchBegan(platform::Touch* touch);
    void onTouchMoved(platform::Touch* touch);
    void onTouchEnded(platform::Touch* touch);

private:
    TripleRoute* current();
    void attachKeyboard(bool attach);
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
    bool m_enabled = false;
    int m_levelIndex = 0;
    platform::Menu* m_routeMenu = nullptr;
    platform::Menu* m_mainMenu = nullptr;

    platform::RefPtr<platform::EventListenerTouchOneByOne> m_listener;
    platform::DrawNode* m_lines = nullptr;   // children of the layer, drawn before the menus
    platform::Node* m_markerLayer = nullptr;
    std::vector<platform::Sprite*> m_markers;
    size_t m_visibleMarkers = 0;
    bool m_drawingDirty = true;
};
