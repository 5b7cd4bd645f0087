#pragma once
// The scene-graph node: a transform, children ordered by z-order then insertion, a running state, and
// per-node updates, interval call-backs and actions.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/Scheduler.h"

namespace platform {

class Action;
class ActionManager;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // ---- transform
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale (the uniform scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // (0,0) lower left, (1,1) upper right of the content; the point that sits at the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    // Local transform: translate(position) · rotate · scale · translate(−anchor in points).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner of the content.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // ---- look
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    // Opacity multiplies into the children's displayed opacity (on by default); colour does not
    // unless enabled.
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // Opacity and colour after the ancestors' cascades.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ---- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removal stops the child's actions and call-backs (and its descendants') when cleanup is true.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    // Children in drawing order (z-order, then insertion).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // ---- running state
    bool isRunning() const { return m_running; }
    // Called when the node joins (leaves) a running scene; children follow their parent.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and call-back of the node and its descendants.
    virtual void cleanup();
    // Call-backs run at the end of onEnter / onExit (for composition instead of subclassing).
    void setOnEnterCallback(std::function<void()> f) { callbacks().onEnter = std::move(f); }
    void setOnExitCallback(std::function<void()> f) { callbacks().onExit = std::move(f); }

    // ---- scheduling
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(SchedulerFunc func, const std::string& key) { schedule(std::move(func), 0.f, key); }
    void schedule(SchedulerFunc func, float interval, const std::string& key);
    void schedule(SchedulerFunc func, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(SchedulerFunc func, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // ---- actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses (resumes) this node's actions, updates and call-backs; children are not affected.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return m_paused; }

    // ---- drawing
    // Draws the subtree: children with negative z first, then this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                       const Color3B& parentColor);
    // Draws this node alone with its world transform (nothing for a plain node).
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {}

    // ---- user data
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }

    // The order in which this node was added among its siblings (larger = later).
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }

protected:
    Node();
    virtual bool init() { return true; }

    // Opacity and colour of this node as the last visit displayed them.
    uint8_t m_displayedOpacity = 255;
    Color3B m_displayedColor;

    template <class T>
    static T* createWith(T* node) {
        if (!static_cast<Node*>(node)->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    void sortChildren() const;
    struct Callbacks;
    Callbacks& callbacks();
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;

    // What a move, a step of an action and a visit read comes first and close together, so that
    // they touch few cache lines of the node: the parent reads the z-order and the drawing state
    // of every child it visits.
    Vec2 m_position;
    mutable bool m_transformDirty = true;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = true;
    int m_localZOrder = 0;
    float m_rotation = 0.f;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    Color3B m_color;
    bool m_cascadeColor = false;
    mutable AffineTransform m_transform;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;
    bool m_running = false;
    bool m_paused = false;
    bool m_hasSchedules = false;
    bool m_hasActions = false;
    Node* m_parent = nullptr;

    unsigned m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    // Enter and exit call-backs, which few nodes have, kept apart.
    struct Callbacks {
        std::function<void()> onEnter, onExit;
    };
    std::unique_ptr<Callbacks> m_callbacks;

    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
};

}  // namespace platform
