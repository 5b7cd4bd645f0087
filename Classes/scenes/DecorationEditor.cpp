/*
 * Lets the user add, choose, move and remove the decorations of one level and writes them back to
 * its file. Each decoration is a child node paired with its element name; the selection holds
 * plain pointers to the same nodes, so it has to be emptied whenever nodes go away. A touch either
 * picks one node, starts a sweep or takes hold of a group swept before, and two flags carry that
 * choice from onTouchBegan through to onTouchEnded. The outlines are drawn afresh after a change,
 * from the current rectangle and selection.
 */
#include "scenes/DecorationEditor.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawNode.h"
#include "platform/Menu.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "scenes/EditorLevelFile.h"
#include "scenes/EditorScene.h"
#include "scenes/GameGS.h"
#include "scenes/MenuItemTextBG.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

const Point kNewDecoration = kFieldCentre;
const Color4F kNoFill(0.f, 0.f, 0.f, 0.f);
const Color4F kSweepColor(1.f, 1.f, 0.f, 0.9f);
const Color4F kChosenColor(1.f, 0.3f, 0.3f, 0.9f);

// The edges do not count, so a rectangle without width or height, as left by a tap on empty
// ground, holds no point.
bool strictlyInside(const Rect& r, const Point& p) {
    return p.x > r.getMinX() && p.x < r.getMaxX() && p.y > r.getMinY() && p.y < r.getMaxY();
}

// The box around a node and its children, in the space of `space`.
Rect boundsIn(const Node* node, const Node* space) {
    // The first corner seeds the limits, so the zeros here never widen the box. All four corners
    // are converted because a turned node's extremes can lie at any of them. Nodes without a size
    // are skipped, and only direct children are looked at; when nothing has a size, the result is
    // an empty box at the node's position.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    auto add = [&](const Node* n) {
        const Size& size = n->getContentSize();
        if (size.width <= 0.f || size.height <= 0.f) return;
        for (const Point& corner : {Point(0, 0), Point(size.width, 0), Point(0, size.height),
                                    Point(size.width, size.height)}) {
            const Point p = space->convertToNodeSpace(n->convertToWorldSpace(corner));
            minX = any ? std::min(minX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxX = any ? std::max(maxX, p.x) : p.x;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    };
    add(node);
    for (const Node* child : node->getChildren()) add(child);
    if (!any) return Rect(node->getPosition(), Size());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

DecorationEditor* DecorationEditor::create() { return createWith(new DecorationEditor()); }

bool DecorationEditor::init() {
    if (!Layer::init()) return false;
    m_menu = Menu::create();
    m_menu->setPosition(0, 0);
    // The menu becomes a child of the scene, not of this layer, so showControls() has to show and
    // hide it separately.
    EditorScene::shared()->addControls(m_menu);
    // The rows run down from here, 30 units apart: one for removal, eight trees and seven objects
    // put the last at 550 - 15 * 30 = 100.
    float y = 550.f;
    auto push = [this, &y](const std::string& text, std::function<void()> action) {
        m_menu->addChild(EditorScene::textButton(text, Point(1250, y), [action](MenuItem*) { action(); }));
        y -= 30.f;
    };
    push("Remove selected", [this] { removeSelected(); });
    for (int kind = 0; kind < kTreeKinds; ++kind)
        push("Add tree " + intToStr(kind), [this, kind] { addTree(kind, kNewDecoration); });
    // The green island's walls and stones, then the desert's and the north's.
    for (const char* object : {"wall", "base", "stone", "sandwall", "sandstone", "snowwall", "icestone"})
        push(std::string("Add ") + object, [this, object] { addObject(object, kNewDecoration); });

    // Must exist before selectLevel() below, which ends by drawing the selection into it.
    m_selectionMarks = DrawNode::create();
    addChild(m_selectionMarks, kZSelection);

    listenToTouches();

    selectLevel(0);
    setEnabled(false);
    return true;
}

void DecorationEditor::showControls(bool shown) {
    m_menu->setVisible(shown);
    m_selectionMarks->setVisible(shown);
}

// ---------------------------------------------------------------- the level file

void DecorationEditor::selectLevel(int index) {
    m_levelIndex = index;
    for (decor& d : m_decorations) d.node->removeFromParent();
    m_decorations.clear();
    // The chosen nodes have just been removed, so their pointers must not outlive this call.
    clearSelection();
    m_rectActive = m_rectDragging = false;

    pugi::xml_document doc;
    // The result needs no check here: on failure the document is empty, the loop finds no elements
    // and the level shows without decorations.
    EditorLevelFile::load(index, doc);
    for (pugi::xml_node element : EditorLevelFile::level(doc).child("decorations").children()) {
        if (element.type() != pugi::node_element) continue;
        Node* node = nullptr;
        std::string name;
        int z = 0;
        GameGS::createDecorFromXmlNode(element, &node, name, z);
        if (!node) continue;
        m_decorations.push_back({name, node});
        addChild(node, z);
    }
    drawSelection();
}

int DecorationEditor::depthForName(const std::string& name) {
    // Matches part of the name, so "tree2" gives 10, "sandstone" and "icestone" give 1, and
    // "snowwall" gives 0.
    if (name.find("tree") != std::string::npos) return 10;
    if (name.find("stone") != std::string::npos) return 1;
    return 0;
}

bool DecorationEditor::saveLevel(std::string* error) {
    std::string reason;
    pugi::xml_document doc;
    // A null node counts as false, so a refused file skips to the common exit below with `reason`
    // already filled in.
    if (pugi::xml_node level = EditorLevelFile::openForSave(m_levelIndex, doc, reason)) {
        pugi::xml_node section = EditorLevelFile::replaceSection(level, "decorations");
        // The file keeps level units whatever the screen's scale.
        const float s = DesignScale;
        for (const decor& d : m_decorations) {
            pugi::xml_node element = section.append_child(d.name.c_str());
            // The conversion to int drops the fraction: at a scale of 2, a node at x 301 is
            // written as 150.
            element.append_attribute("x") = int(d.node->getPositionX() / s);
            element.append_attribute("y") = int(d.node->getPositionY() / s);
            element.append_attribute("z") = depthForName(d.name);
        }
        if (EditorLevelFile::save(m_levelIndex, doc, reason)) return true;
    }
    if (error) *error = reason;
    return false;
}

// ---------------------------------------------------------------- decorations

void DecorationEditor::addTree(int kind, const Point& position) {
    Node* tree = GameGS::createTree(kind);
    addChild(tree, kZAdded);
    // The name becomes the element name on saving, so the kind number has to be part of it.
    m_decorations.push_back({"tree" + intToStr(kind), tree});
    tree->setPosition(position);
}

void DecorationEditor::addObject(const std::string& name, const Point& position) {
    SpriteFrame* frame = ImageManager::shared()->spriteFrame(kPlistCreep + name + ".png");
    if (!frame) return;
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(position);
    addChild(sprite, kZAdded);
    m_decorations.push_back({name, sprite});
    clearSelection();
    drawSelection();
}

void DecorationEditor::removeSelected() {
    // Walks the selection while erasing from m_decorations, so the erase does not disturb this
    // loop. Entry and node go together, or a later save would read the position of a removed node.
    for (Node* node : m_selection) {
        auto it = std::find_if(m_decorations.begin(), m_decorations.end(),
                               [node](const decor& d) { return d.node == node; });
        if (it == m_decorations.end()) continue;
        node->removeFromParent();
        m_decorations.erase(it);
    }
    clearSelection();
    drawSelection();
}

void DecorationEditor::clearSelection() { m_selection.clear(); }

// ---------------------------------------------------------------- touches

bool DecorationEditor::onTouchBegan(Touch* touch) {
    if (!getIsEnabled()) return false;
    const Point p = convertToNodeSpace(touch->getLocation());
    // A touch inside the swept rectangle takes the whole group along.
    if (m_rectActive && !m_selection.empty() && strictlyInside(m_rect, p)) return true;

    clearSelection();
    m_rectActive = m_rectDragging = false;
    // Goes from the last added back to the first and stops at the first hit, so where two overlap
    // the later one is chosen, and only that one.
    for (auto it = m_decorations.rbegin(); it != m_decorations.rend(); ++it) {
        if (checkPointInNode(it->node, touch->getLocation())) {
            m_selection.push_back(it->node);
            break;
        }
    }
    if (m_selection.empty()) {
        // m_rectActive means a rectangle is shown and can be grabbed; m_rectDragging means its
        // corner still follows the finger. The second ends with the touch, the first lasts until a
        // touch outside the group or a change of level.
        m_rectActive = m_rectDragging = true;
        m_sweepStart = p;
        m_rect = Rect(p, Size());
    }
    drawSelection();
    return true;
}

void DecorationEditor::onTouchMoved(Touch* touch) {
    const Point delta = touch->getDelta();
    // During a sweep the selection is empty, so nothing moves. When a group is dragged the
    // rectangle below shifts by the same delta, which keeps it around the group for the next grab.
    for (Node* node : m_selection) node->setPosition(node->getPosition() + delta);
    if (m_rectDragging) sweepTo(convertToNodeSpace(touch->getLocation()));
    else m_rect.origin += delta;
    drawSelection();
}

void DecorationEditor::onTouchEnded(Touch* touch) {
    // Only the end of a sweep chooses nodes; after a group drag m_rectDragging is false and the
    // selection stays as it was. A decoration counts by its position point, not its outline. The
    // selection was emptied when the sweep began, so no node is entered twice.
    if (m_rectActive && m_rectDragging) {
        m_rectDragging = false;
        sweepTo(convertToNodeSpace(touch->getLocation()));
        for (const decor& d : m_decorations)
            if (m_rect.containsPoint(d.node->getPosition())) m_selection.push_back(d.node);
    }
    drawSelection();
}

void DecorationEditor::sweepTo(const Point& p) {
    // Works for a sweep in any direction: from (200, 100) to (150, 180) gives origin (150, 100)
    // and size 50 by 80. The size must not be negative, or the tests for points inside would fail.
    m_rect.origin = Point(std::min(p.x, m_sweepStart.x), std::min(p.y, m_sweepStart.y));
    m_rect.size = Size(std::fabs(p.x - m_sweepStart.x), std::fabs(p.y - m_sweepStart.y));
}

void DecorationEditor::drawSelection() {
    m_selectionMarks->clear();
    auto outline = [this](const Rect& r, const Color4F& color) {
        m_selectionMarks->drawPolygon({r.origin, Point(r.getMaxX(), r.getMinY()), Point(r.getMaxX(), r.getMaxY()),
                                       Point(r.getMinX(), r.getMaxY())},
                                      kNoFill, 1.f, color);
    };
    if (m_rectActive) outline(m_rect, kSweepColor);
    for (const Node* node : m_selection) outline(boundsIn(node, this), kChosenColor);
}
