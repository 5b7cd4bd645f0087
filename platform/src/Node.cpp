/*
 * Keeps a tree of drawable objects: a parent holds a reference to each child, places it by a
 * cached local transform and sorts the list by z order and arrival when it is read or drawn.
 * Entering or leaving the running tree passes down to the children and resumes or pauses the
 * node's timers, actions and event listeners, which sit in managers reached through Director. A
 * frame goes through visit, which multiplies transform, opacity and colour down the tree and calls
 * draw between the children with negative z and the rest.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/Action.h"
#include "platform/ActionManager.h"
#include "platform/Check.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"

namespace platform {

namespace {
unsigned g_orderOfArrival = 0;
// How many children ahead a visit asks for.
constexpr size_t kVisitLookAhead = 4;
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

Node::Node() = default;

Node* Node::create() { return createWith(new Node()); }

Node::~Node() {
    // Asks with getInstanceIfAlive, unlike scheduler() and actionManager(), so that a node
    // destroyed after the Director skips this step. The update timer captures a bare this, so it
    // has to be gone before the object is.
    if (Director* d = Director::getInstanceIfAlive()) {
        if (m_hasActions) d->getActionManager()->removeAllActionsFromTarget(this);
        if (m_hasSchedules) d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForNode(this);
    }
    // Swap the list out first: a child's destructor may reach back into its siblings.
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        // The link is cleared before the release, because a child that someone else still holds
        // lives on and must not point at a destroyed parent.
        child->m_parent = nullptr;
        child->release();
    }
    if (m_userObject) m_userObject->release();
}

Node::Callbacks& Node::callbacks() {
    if (!m_callbacks) m_callbacks = std::make_unique<Callbacks>();
    return *m_callbacks;
}

Scheduler* Node::scheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::actionManager() const { return Director::getInstance()->getActionManager(); }

// ------------------------------------------------------------------ transform

void Node::setPosition(const Vec2& p) {
    m_position = p;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setScale(float s) {
    m_scaleX = m_scaleY = s;
    m_transformDirty = true;
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setScaleX(float s) {
    m_scaleX = s;
    m_transformDirty = true;
}

void Node::setScaleY(float s) {
    m_scaleY = s;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_transformDirty = true;
}

// Rebuilds the local matrix when a setter has marked it dirty; a write to position, rotation,
// scale or anchor that skips the flag would leave the old matrix in use. The returned reference is
// to the cache, whose contents change at the next rebuild.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        float c = 1.f, s = 0.f;
        if (m_rotation != 0.f) {
            float r = m_rotation * kDegToRad;
            c = std::cos(r);
            s = std::sin(r);
        }
        // Clockwise rotation with y up: (1,0) turns to (cos, −sin).
        AffineTransform t;
        t.a = c * m_scaleX;
        t.b = -s * m_scaleX;
        t.c = s * m_scaleY;
        t.d = c * m_scaleY;
        Vec2 anchor = getAnchorPointInPoints();
        // Chooses the translation so that the anchor lands on m_position. With position (100, 50),
        // anchor (10, 20) in points, scale 2 and no rotation, tx = 100 - 20 = 80 and ty = 50 - 40
        // = 10; the anchor then maps to (20 + 80, 40 + 10) = (100, 50).
        t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

// Multiplies the ancestors' matrices in from the left at each call. The product is not cached, so
// moving an ancestor needs no dirty mark on its descendants.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ------------------------------------------------------------------ look

uint8_t Node::getDisplayedOpacity() const {
    // Works from the current tree, without waiting for a visit. The walk ends at the first
    // ancestor that does not cascade, as visit hands 255 down from there. Division drops the
    // fraction: 128 under a parent at 128 gives 16384 / 255 = 64.
    unsigned op = m_opacity;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (!p->m_cascadeOpacity) break;
        op = op * p->m_opacity / 255;
    }
    return static_cast<uint8_t>(op);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (!p->m_cascadeColor) break;
        r = r * p->m_color.r / 255;
        g = g * p->m_color.g / 255;
        b = b * p->m_color.b / 255;
    }
    return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// ------------------------------------------------------------------ tree

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    PLATFORM_CHECK(child != nullptr);
    PLATFORM_CHECK(child->m_parent == nullptr);
    PLATFORM_CHECK(child != this);
    insertChild(child, localZOrder);
    // Comes after insertion, so the child's enter call-back already finds its parent. Under a
    // parent that is not running, the child waits for the parent's own onEnter.
    if (m_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    PLATFORM_CHECK(child != nullptr);
    child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    PLATFORM_CHECK(child != nullptr);
    child->m_name = name;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_orderOfArrival = ++g_orderOfArrival;
    // Keeps the rule that a clean flag means a sorted list. A look at the last child is enough:
    // after z 0 and 5, adding 3 sets the flag, while another 5 does not, because its later arrival
    // number already puts it last.
    if (!m_children.empty()) {
        const Node* last = m_children.back();
        if (last->m_localZOrder > z) m_childrenDirty = true;
    }
    m_children.push_back(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

// The child stays linked while onExit and cleanup run, and the parent's reference goes last; that
// release may destroy the child. The index is a starting guess: if an exit call-back removes the
// sibling at 1, a child found at 3 is now at 2 and is looked up again.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // The child may have been removed by its own exit call-back.
    if (index >= m_children.size() || m_children[index] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) return;
        index = static_cast<size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<long>(index));
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Empties the list before the call-backs run. A child that tries to remove itself in its onExit is
// then not found, which avoids a second release, and a child added by a call-back goes into the
// fresh list and stays.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        if (child->m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

// May drop the last reference to this node, so the caller must not touch it afterwards unless it
// holds its own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Searches direct children and returns the first match in the list's present order, which a later
// sort can change when tags repeat.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

// Runs late, so that several insertions or reorderings cost one sort. Arrival numbers break ties,
// which draws siblings of equal z in the order they came.
void Node::sortChildren() const {
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

// The new arrival number moves the child to the end of its z group, even when it is given the z it
// already has.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++g_orderOfArrival;
    m_childrenDirty = true;
}

void Node::setLocalZOrder(int z) {
    if (m_parent) m_parent->reorderChild(this, z);
    else m_localZOrder = z;
}

// ------------------------------------------------------------------ running state

void Node::onEnter() {
    // Set before the loop, so that addChild enters a child which a call-back adds now. The
    // m_running test below skips a child from the copy that was already entered that way.
    m_running = true;
    // Copy: a child's enter call-back may change the list.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        child->retain();
        if (child->m_parent == this && !child->m_running) child->onEnter();
        child->release();
    }
    // A pause() outlives leaving and re-entering the tree: timers and actions stay paused until
    // resume(). The event listeners below do not depend on m_paused.
    if (!m_paused) {
        if (m_hasSchedules) scheduler()->resumeTarget(this);
        if (m_hasActions) actionManager()->resumeTarget(this);
    }
    Director::getInstance()->getEventDispatcher()->setNodeListenersPaused(this, false);
    if (m_callbacks && m_callbacks->onEnter) m_callbacks->onEnter();
}

void Node::onExit() {
    if (m_hasSchedules) scheduler()->pauseTarget(this);
    if (m_hasActions) actionManager()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->setNodeListenersPaused(this, true);
    // Cleared before the loop, so a child added by an exit call-back is not entered.
    m_running = false;
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->retain();
        if (child->m_parent == this && child->m_running) child->onExit();
        child->release();
    }
    if (m_callbacks && m_callbacks->onExit) m_callbacks->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = m_children;
    for (Node* child : children) child->cleanup();
}

// ------------------------------------------------------------------ scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // Tells the other methods that the scheduler may hold entries for this node; until then they
    // skip the lookup. Unscheduling does not clear it.
    m_hasSchedules = true;
    scheduler()->scheduleUpdate(this, priority, !m_running || m_paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (m_hasSchedules) scheduler()->unscheduleUpdate(this);
}

void Node::schedule(SchedulerFunc func, float interval, const std::string& key) {
    schedule(std::move(func), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(SchedulerFunc func, float interval, unsigned repeat, float delay, const std::string& key) {
    m_hasSchedules = true;
    scheduler()->schedule(std::move(func), this, interval, repeat, delay, !m_running || m_paused, key);
}

void Node::scheduleOnce(SchedulerFunc func, float delay, const std::string& key) {
    schedule(std::move(func), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (m_hasSchedules) scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_hasSchedules && scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    if (m_hasSchedules) scheduler()->unscheduleAllForTarget(this);
}

// ------------------------------------------------------------------ actions

Action* Node::runAction(Action* action) {
    PLATFORM_CHECK(action != nullptr);
    m_hasActions = true;
    actionManager()->addAction(action, this, !m_running || m_paused);
    return action;
}

void Node::stopAction(Action* action) {
    if (m_hasActions) actionManager()->removeAction(action);
}

void Node::stopAllActions() {
    if (m_hasActions) actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    if (m_hasActions) actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (m_hasActions) actionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_hasActions ? actionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return m_hasActions ? actionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::pause() {
    m_paused = true;
    if (m_hasSchedules) scheduler()->pauseTarget(this);
    if (m_hasActions) actionManager()->pauseTarget(this);
}

void Node::resume() {
    // Cleared even outside the running tree, so that the next onEnter starts the timers and
    // actions. The children keep their own pause state.
    m_paused = false;
    if (!m_running) return;
    if (m_hasSchedules) scheduler()->resumeTarget(this);
    if (m_hasActions) actionManager()->resumeTarget(this);
}

// ------------------------------------------------------------------ drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    if (!m_visible) return;
    AffineTransform world = parentTransform * getNodeToParentTransform();
    m_displayedOpacity = static_cast<uint8_t>(unsigned(m_opacity) * parentOpacity / 255);
    m_displayedColor = Color3B(static_cast<uint8_t>(unsigned(m_color.r) * parentColor.r / 255),
                               static_cast<uint8_t>(unsigned(m_color.g) * parentColor.g / 255),
                               static_cast<uint8_t>(unsigned(m_color.b) * parentColor.b / 255));
    // Without cascading, children start again from full opacity and white, so this node's fading
    // and tint stop here.
    uint8_t childOpacity = m_cascadeOpacity ? m_displayedOpacity : 255;
    Color3B childColor = m_cascadeColor ? m_displayedColor : Color3B::white();

    sortChildren();
    // A layer of many units visits children scattered in memory: ask for the ones a few places
    // ahead early, so that their first lines are at hand when their turn comes.
    const size_t count = m_children.size();
    auto prefetchAhead = [this, count](size_t i) {
        // With six children, places 0 and 1 ask for 4 and 5, and the rest ask for nothing.
        if (i + kVisitLookAhead < count) {
            const char* next = reinterpret_cast<const char*>(m_children[i + kVisitLookAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
    };
    size_t i = 0;
    // Relies on the sort above: the loop ends at the first child with z 0 or more and i carries
    // over, so draw puts the node's own picture over the negative children and under the others.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        prefetchAhead(i);
        m_children[i]->visit(renderer, world, childOpacity, childColor);
    }
    draw(renderer, world);
    for (; i < m_children.size(); ++i) {
        prefetchAhead(i);
        m_children[i]->visit(renderer, world, childOpacity, childColor);
    }
}

void Node::setUserObject(Ref* object) {
    // Retain comes before release, so that setting the object already held cannot destroy it when
    // this was its last reference.
    if (object) object->retain();
    if (m_userObject) m_userObject->release();
    m_userObject = object;
}

}  // namespace platform
