/*
 * Lets the routes of a level be edited by touch: loadMap() fills a list from the level file,
 * touches reshape the main lane of the current route, and menuSave() writes the whole list back.
 * The side lanes are derived from the main lane by buildSecondRoute(). Edits only mark the drawing
 * as dirty; update() redraws at most once a frame, and only while the editor is enabled. The
 * current route is an iterator into the list, so code that clears the list or erases from it must
 * set it anew at once. The dragged point and held segment are indices into that route's main lane
 * and are dropped whenever the current route changes.
 */
#include "scenes/PathEditor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "game/GameBoard.h"
#include "platform/DrawNode.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "scenes/EditorLevelFile.h"
#include "scenes/EditorScene.h"
#include "scenes/MenuItemTextBG.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

const Color4F kNormalRouteColor(1.f, 1.f, 1.f, 0.5f);
const Color4F kFlyRouteColor(0.f, 0.f, 1.f, 0.5f);
const Color4F kSideLaneColor(1.f, 0.f, 0.f, 0.3f);
const std::string kMarkerPicture = kPlistCreep + "circle.png";

const Point kDefaultRouteStart(100.f, kFieldCentre.y);
const Point kDefaultRouteEnd(900.f, kFieldCentre.y);

// Turns a channel of 0 to 1 into a byte. The clamp comes first because converting a float outside
// the byte's range is undefined. The fraction is cut off, so 0.5 gives 127 and 0.3 gives 76.
uint8_t toByte(float unit) { return uint8_t(std::min(255.f, std::max(0.f, unit * 255.f))); }

std::string routeButtonText(int i) { return "Route# " + intToStr(i); }

}  // namespace

PathEditor* PathEditor::create() { return createWith(new PathEditor()); }

bool PathEditor::init() {
    if (!Layer::init()) return false;

    // Lines and markers lie under every other child.
    m_lines = DrawNode::create();
    addChild(m_lines, -2);
    m_markerLayer = Node::create();
    // One step above the lines, so the markers cover the places where lines meet.
    addChild(m_markerLayer, -1);

    m_mainMenu = Menu::create();
    m_mainMenu->setPosition(0, 0);
    EditorScene::shared()->addControls(m_mainMenu);
    m_mainMenu->addChild(EditorScene::textButton("Map menu", Point(1250, 550), [this](MenuItem*) {
        m_routeMenu->setVisible(!m_routeMenu->isVisible());
    }));

    m_routeMenu = Menu::create();
    m_routeMenu->setPosition(0, 0);
    EditorScene::shared()->addControls(m_routeMenu);
    m_routeMenu->addChild(EditorScene::textButton("Add route", Point(1250, 490), [this](MenuItem*) { addNewRoute(RouteType::normal); }));
    m_routeMenu->addChild(EditorScene::textButton("Add fly route", Point(1250, 460), [this](MenuItem*) { addNewRoute(RouteType::fly); }));
    m_routeMenu->addChild(EditorScene::textButton("Remove route", Point(1250, 430), [this](MenuItem*) { deleteCurrentRoute(); }));
    // The buttons are made once, from y 370 down to 100, and updateRouteButtons() only renames,
    // shows or hides them. The tag is the list position that menuSelectRoute() reads back.
    for (int i = 0; i < kMaxRoutes; ++i) {
        m_routeButtons[i] = EditorScene::textButton(routeButtonText(i), Point(1250, 370 - 30 * i),
                                       [this](MenuItem* button) { menuSelectRoute(button); });
        m_routeButtons[i]->setTag(i);
        m_routeMenu->addChild(m_routeButtons[i]);
    }

    listenToTouches();

    // White outlined captions read on any ground, over the lines and markers.
    m_startLabel = LabelBMFont::create("start", kFontInfoTable);
    addChild(m_startLabel, 2);
    m_finishLabel = LabelBMFont::create("finish", kFontInfoTable);
    addChild(m_finishLabel, 2);

    // Must come after the buttons and captions are made: loading ends in updateRouteButtons(),
    // which uses every button without a check, and in placeLabels().
    loadMap(0);
    scheduleUpdate();
    m_clickState = 0;
    m_clickTimer = 0.f;
    placeLabels();
    setEnabled(false);
    return true;
}

// ---------------------------------------------------------------- state

void PathEditor::showControls(bool shown) {
    m_mainMenu->setVisible(shown);
    m_routeMenu->setVisible(shown);
    m_startLabel->setVisible(shown);
    m_finishLabel->setVisible(shown);
    m_lines->setVisible(shown);
    m_markerLayer->setVisible(shown);
    // The flag waits while the editor is disabled, because update() skips the redraw then, and
    // takes effect on the first update after it is enabled.
    m_drawingDirty = true;
}

// The list's end stands for "no current route", and here it becomes a null that callers can test.
TripleRoute* PathEditor::current() { return m_currentRoute == m_routes.end() ? nullptr : &*m_currentRoute; }

const TripleRoute* PathEditor::getCurrentRoute() const {
    return m_currentRoute == m_routes.end() ? nullptr : &*m_currentRoute;
}

const TripleRoute* PathEditor::getRoute(int i) const {
    if (i < 0 || i >= int(m_routes.size())) return nullptr;
    return &*std::next(m_routes.begin(), i);
}

int PathEditor::getCurrentRouteIndex() const {
    if (m_currentRoute == m_routes.end()) return kNone;
    // In a const method begin() gives a const_iterator, and std::distance needs both ends of the
    // same type, hence the conversion.
    return int(std::distance(m_routes.begin(), std::list<TripleRoute>::const_iterator(m_currentRoute)));
}

// ---------------------------------------------------------------- the level file

void PathEditor::loadMap(int index) {
    // Kept for menuSave(), which writes to the level loaded last.
    m_levelIndex = index;
    pugi::xml_document doc;
    EditorLevelFile::load(index, doc);
    std::map<int, TripleRoute> routes;
    GameBoard::loadRoutes(routes, EditorLevelFile::level(doc).child("routes"));

    m_routes.clear();
    // Clearing the list has invalidated an iterator to any of its routes, so it is set to the end
    // before anything can read it.
    m_currentRoute = m_routes.end();
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
    // The map yields its routes in ascending key order, and that order becomes the list position,
    // the button number and, on saving, the name: keys 2, 5 and 9 are saved as 0, 1 and 2.
    for (auto& entry : routes) m_routes.push_back(std::move(entry.second));
    // addNewRoute() makes the default route current itself. Otherwise the last route loaded is
    // current, whereas a deletion selects the first.
    if (m_routes.empty()) addNewRoute(RouteType::normal);
    else m_currentRoute = std::prev(m_routes.end());
    updateRouteButtons();
    placeLabels();
    m_drawingDirty = true;
}

// A null level node and a failed save both run on to the end, where the reason is handed over if
// the caller gave a place for it. Only a completed save returns true.
bool PathEditor::menuSave(std::string* error) {
    std::string reason;
    pugi::xml_document doc;
    pugi::xml_node level = EditorLevelFile::openForSave(m_levelIndex, doc, reason);
    if (level) {
        while (pugi::xml_node old = level.child("flyroutes")) level.remove_child(old);
        pugi::xml_node routes = EditorLevelFile::replaceSection(level, "routes");
        // The file keeps level units whatever the screen's scale.
        const float s = DesignScale;
        int k = 0;
        for (const TripleRoute& route : m_routes) {
            pugi::xml_node node = routes.append_child("route");
            node.append_attribute("name") = k++;
            // Fly routes share this section with the others and differ only in this attribute. A
            // `flyroutes` section left standing would be a second place for them, so those are
            // removed above.
            node.append_attribute("type") = route.type == RouteType::fly ? "fly" : "normal";
            const std::pair<const char*, const Route*> lanes[] = {
                {"main", &route.main}, {"left", &route.left}, {"right", &route.right}};
            for (const auto& lane : lanes) {
                pugi::xml_node laneNode = node.append_child(lane.first);
                for (const Point& p : *lane.second) {
                    pugi::xml_node point = laneNode.append_child("point");
                    // The scale is divided out and the fraction cut off towards zero: at scale 2 a
                    // screen x of 301 is saved as 150, so a saved and reloaded point can shift by
                    // a little under one level unit.
                    point.append_attribute("x") = int(p.x / s);
                    point.append_attribute("y") = int(p.y / s);
                }
            }
        }
        if (EditorLevelFile::save(m_levelIndex, doc, reason)) return true;
    }
    if (error) *error = reason;
    return false;
}

// ---------------------------------------------------------------- routes

void PathEditor::addNewRoute(RouteType type) {
    if (int(m_routes.size()) >= kMaxRoutes) return;
    TripleRoute route;
    route.type = type;
    route.main = {kDefaultRouteStart, kDefaultRouteEnd};
    // insert() returns the place of the new route, which must be current before buildSecondRoute()
    // runs, as that works on the current route only.
    m_currentRoute = m_routes.insert(m_routes.end(), route);
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
    buildSecondRoute();
    updateRouteButtons();
}

void PathEditor::deleteCurrentRoute() {
    if (current()) m_routes.erase(m_currentRoute);
    // Erasing left the iterator pointing at a route that is gone. On an empty list begin() equals
    // end(), which current() reads as no route.
    m_currentRoute = m_routes.begin();
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
    if (m_routes.empty()) addNewRoute(RouteType::normal);
    else buildSecondRoute();
    updateRouteButtons();
}

void PathEditor::menuSelectRoute(MenuItem* button) {
    if (!button || m_routes.empty()) return;
    // Limits the tag to the positions in use: with three routes a tag of 7 selects position 2. The
    // empty list was turned away above, so the upper limit is never -1.
    m_currentRoute = std::next(m_routes.begin(), std::max(0, std::min(button->getTag(), int(m_routes.size()) - 1)));
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
    placeLabels();
    m_drawingDirty = true;
}

void PathEditor::updateRouteButtons() {
    for (int i = 0; i < kMaxRoutes; ++i) {
        // Past the end of the list getRoute() gives null, which hides the button. The texts are
        // rewritten as well, because a deletion moves later routes up: with route 1 of three
        // deleted, a fly route at 2 becomes "Route# 1(fly)".
        const TripleRoute* route = getRoute(i);
        const bool exists = route != nullptr;
        const bool fly = exists && route->type == RouteType::fly;
        m_routeButtons[i]->setText(routeButtonText(i) + (fly ? "(fly)" : ""));
        m_routeButtons[i]->setVisible(exists);
    }
    placeLabels();
    m_drawingDirty = true;
}

// Averages the normals of the segments before and after each point and stretches the result back
// to 25 units. For (0, 0), (100, 0), (100, 100) the corner has the normals (0, 25) and (-25, 0).
// Their average (-12.5, 12.5) is only 17.7 long; stretched, it puts the left point at about (82.3,
// 17.7) and the right one at (117.7, -17.7).
void PathEditor::buildSideLanes(TripleRoute& route) {
    const Route& main = route.main;
    const size_t n = main.size();
    // A lane this short has no segment to take a normal from, and the indices 1 and n - 2 used
    // below would fall outside it.
    if (n < 2) {
        route.left = main;
        route.right = main;
        return;
    }
    route.left.assign(n, Point());
    route.right.assign(n, Point());
    for (size_t i = 0; i < n; ++i) {
        // The first and last points have a single segment, which then serves as both a and b, so
        // the side lanes start and end square to it.
        const Point a = i == 0 ? main[1] - main[0] : main[i] - main[i - 1];
        const Point b = i == n - 1 ? main[n - 1] - main[n - 2] : main[i + 1] - main[i];
        const Point aNormal = Point(-a.y, a.x).normalized() * kSideLaneDistance;
        const Point bNormal = Point(-b.y, b.x).normalized() * kSideLaneDistance;
        // The midpoints of the two candidates on each side, pushed out to the full distance.
        const Point leftMid = main[i] + (aNormal + bNormal) * 0.5f;
        const Point rightMid = main[i] - (aNormal + bNormal) * 0.5f;
        route.left[i] = main[i] + (leftMid - main[i]).normalized() * kSideLaneDistance;
        route.right[i] = main[i] + (rightMid - main[i]).normalized() * kSideLaneDistance;
    }
}

void PathEditor::buildSecondRoute() {
    if (TripleRoute* route = current()) buildSideLanes(*route);
    m_drawingDirty = true;
}

// ---------------------------------------------------------------- touches

bool PathEditor::onTouchBegan(Touch* touch) {
    if (!getIsEnabled()) return false;
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
    const TripleRoute* route = current();
    if (!route) return false;
    const Point p = convertToNodeSpace(touch->getLocation());
    const Route& main = route->main;
    // Points are tried before segments, since a point also lies on the line of its own segment and
    // would otherwise be caught as one.
    for (size_t i = 0; i < main.size(); ++i) {
        if (main[i].distance(p) < kPointCatchDistance) {
            m_draggedPoint = int(i);
            return true;
        }
    }
    for (size_t i = 1; i < main.size(); ++i) {
        const Point& a = main[i - 1];
        const Point& b = main[i];
        // Distance to the line through the segment's ends (the cross product cut to a whole number).
        const float cross = std::trunc((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x));
        // The cross product divided by the segment's length is the distance from the line: for (0,
        // 0) to (100, 0) and a touch at (50, 2.5) it is 250 / 100 = 2.5, a hit. Two ends at the
        // same place give 0 / 0, a NaN that fails the comparison, so such a segment is never held.
        const float distance = std::fabs(cross) / (b - a).length();
        if (distance < kSegmentCatchDistance) {
            m_heldSegment = int(i) - 1;
            return true;
        }
    }
    return false;
}

void PathEditor::onTouchMoved(Touch* touch) {
    TripleRoute* route = current();
    if (!route) return;
    const Point delta = touch->getDelta();
    if (m_draggedPoint != kNone && m_draggedPoint < int(route->main.size())) {
        // Moved by the touch's step instead of being set to its place, so the point doesn't jump
        // to the finger when caught a few units off.
        route->main[size_t(m_draggedPoint)] += delta;
        buildSecondRoute();
    } else if (m_heldSegment != kNone && m_heldSegment < int(route->main.size())) {
        // m_heldSegment is the index of the segment's first point, so j is its second.
        // onTouchBegan() only stores indices that have a successor, which the assertion relies on.
        auto i = m_currentRoute->main.begin() + m_heldSegment;
        auto j = i + 1;
        ML_ASSERT(j != m_currentRoute->main.end());
        *i += delta;
        *j += delta;
        buildSecondRoute();
    }
    placeLabels();
}

void PathEditor::onTouchEnded(Touch* touch) {
    // Has to run before the indices are dropped, because click() inserts the new point behind
    // m_heldSegment. A touch that dragged a point never counts as a tap.
    if (m_heldSegment != kNone) click(convertToNodeSpace(touch->getLocation()));
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
}

void PathEditor::onTouchCancelled(Touch*) {
    m_draggedPoint = kNone;
    m_heldSegment = kNone;
}

void PathEditor::click(const Point& location) {
    TripleRoute* route = current();
    // A completed pair resets the state, so three quick taps at 0, 0.3 and 0.5 s insert one point,
    // at the second tap; the third starts a new pair.
    const bool second = m_clickTimer < kDoubleTapTime && m_clickState == 1;
    if (second && route && m_heldSegment != kNone && m_heldSegment < int(route->main.size())) {
        // Between the segment's two ends; the side lanes follow at the next drag.
        route->main.insert(route->main.begin() + m_heldSegment + 1, location);
        m_drawingDirty = true;
    }
    // A tap that is not the second of a pair starts one.
    m_clickState = second ? 0 : 1;
    m_clickTimer = 0.f;
}

// ---------------------------------------------------------------- drawing

void PathEditor::update(float dt) {
    // Counts on even while the editor is disabled; click() sets it back to zero.
    m_clickTimer += dt;
    if (getIsEnabled() && m_drawingDirty) refreshDrawing();
}

void PathEditor::placeLabels() {
    const TripleRoute* route = getCurrentRoute();
    if (!route || route->main.empty() || !m_startLabel) return;
    m_startLabel->setPosition(onField(route->main.front(), m_startLabel));
    m_finishLabel->setPosition(onField(route->main.back(), m_finishLabel));
}

// Clamps the middle of the caption to half its size from each edge: a caption 80 units wide whose
// route end lies at x -40 is shown at x 40.
Point PathEditor::onField(const Point& at, const Node* label) {
    // An end off the field (where creeps come in from under the panel) keeps its caption at the
    // field's edge, whole and readable.
    const float s = DesignScale;
    const Size size = label->getContentSize() * label->getScale();
    const float right = kFieldWidth * s - size.width / 2.f;
    const float top = designHeight() - size.height / 2.f;
    return Point(std::max(size.width / 2.f, std::min(right, at.x)), std::max(size.height / 2.f, std::min(top, at.y)));
}

void PathEditor::drawLane(const Route& lane, const Color4F& color) {
    for (size_t i = 1; i < lane.size(); ++i) m_lines->drawLine(lane[i - 1], lane[i], kLineWidth, color);
    SpriteFrame* frame = ImageManager::shared()->spriteFrame(kMarkerPicture);
    // Without the marker picture the lane still shows its lines, only without dots.
    if (!frame) return;
    for (const Point& p : lane) {
        // The pool grows only when all its markers are in use in this pass. A marker taken from it
        // may have served another lane before, so place, colour, opacity and visibility are all
        // set again.
        if (m_visibleMarkers == m_markers.size()) {
            Sprite* marker = Sprite::createWithSpriteFrame(frame);
            m_markerLayer->addChild(marker);
            m_markers.push_back(marker);
        }
        Sprite* marker = m_markers[m_visibleMarkers++];
        marker->setPosition(p);
        marker->setColor(Color3B(toByte(color.r), toByte(color.g), toByte(color.b)));
        marker->setOpacity(toByte(color.a));
        marker->setVisible(true);
    }
}

void PathEditor::refreshDrawing() {
    m_drawingDirty = false;
    m_lines->clear();
    // Hands the whole pool back before the first drawLane(), which takes markers from this index
    // upwards.
    m_visibleMarkers = 0;
    for (const TripleRoute& route : m_routes)
        drawLane(route.main, route.type == RouteType::fly ? kFlyRouteColor : kNormalRouteColor);
    // The current route once more, with its side lanes.
    if (const TripleRoute* route = getCurrentRoute()) {
        // Comes after the other routes, on top of its own first drawing. Its points therefore take
        // four markers each: a current route of three points uses twelve.
        drawLane(route->main, route->type == RouteType::fly ? kFlyRouteColor : kNormalRouteColor);
        drawLane(route->left, kSideLaneColor);
        drawLane(route->right, kSideLaneColor);
    }
    // Hides what an earlier, larger drawing left in use, for example the dots of a deleted route.
    for (size_t i = m_visibleMarkers; i < m_markers.size(); ++i) m_markers[i]->setVisible(false);
}
