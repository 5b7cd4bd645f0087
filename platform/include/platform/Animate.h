#pragma once
// Plays a frame animation on a sprite: frame i of the animation shows from time i × delay on, and
// the last frame stays at the end. The sprite keeps the last frame unless asked to get its
// original frame back when the action stops.

#include "platform/Action.h"
#include "platform/Animation.h"
#include "platform/RefPtr.h"

namespace platform {

class Sprite;

class Animate : public ActionInterval {
public:
    // Lasts the animation's total duration. Null for a null animation.
    static Animate* create(Animation* animation);
    // A fresh, not yet started, autoreleased copy (sharing the animation).
    Animate* clone() const override;
    // The target must be a sprite; on any other node the action only takes its time.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // Off by default.
    void setRestoreOriginalFrame(bool on) { m_restoreOriginalFrame = on; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    Animation* getAnimation() const { return m_animation.get(); }
    // Index into the animation's frames of the frame shown last, or −1 before the first.
    int getCurrentFrameIndex() const { return m_shown; }

protected:
    Animate() = default;

    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    Sprite* m_sprite = nullptr;
    int m_shown = -1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace platform
