/*
 * Plays an animation's frames on a sprite by turning the action's progress into a frame index.
 * Starting remembers the sprite's current frame and shows the first one, update() swaps frames
 * only when the index changes, and stop() puts the remembered frame back if asked to.
 */
#include "platform/Animate.h"

#include <cmath>

#include "platform/Sprite.h"

namespace platform {

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    if (animation) {
        a->m_animation = animation;
        a->initWithDuration(animation->getTotalDuration());
    }
    return createAutoreleased(a, animation != nullptr);
}

Animate* Animate::clone() const {
    Animate* copy = Animate::create(m_animation.get());
    if (copy) copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = m_sprite ? m_sprite->getSpriteFrame() : nullptr;
    // No index equals -1, so the first update always sets a frame.
    m_shown = -1;
    // The first frame shows at once, not only after the first step.
    update(0.f);
}

void Animate::stop() {
    if (m_sprite && m_restoreOriginalFrame) m_sprite->setSpriteFrame(m_originalFrame.get());
    m_sprite = nullptr;
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!m_sprite) return;
    const auto& frames = m_animation->getFrames();
    const int count = int(frames.size());
    const int total = count * int(m_animation->getLoops());
    const float delay = m_animation->getDelayPerUnit();
    // With 4 frames, 2 loops, delay 0.1 and duration 0.8, t = 0.625 gives unit 5, index 1. At t =
    // 1, or with no delay, the last unit stays: 7, index 3.
    int unit = total - 1;
    if (delay > 0.f && t < 1.f) {
        // A little slack so that a time summed from frame steps lands on the frame it reaches.
        unit = int(std::floor(t * m_duration / delay + 1e-3f));
        if (unit > total - 1) unit = total - 1;
        if (unit < 0) unit = 0;
    }
    int index = unit % count;
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setSpriteFrame(frames[size_t(index)].get());
}

}  // namespace platform
