/*
 * Builds an animation from sprite frames; an empty list, a null frame, a negative or non-finite
 * delay, or zero loops makes the creation fail.
 */
#include "platform/Animation.h"

#include <cmath>

namespace platform {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    auto* a = new Animation();
    bool ok = !frames.empty() && std::isfinite(delayPerFrame) && delayPerFrame >= 0.f && loops > 0;
    for (SpriteFrame* f : frames) {
        if (!f) ok = false;
        else a->m_frames.emplace_back(f);
    }
    a->m_delay = delayPerFrame;
    a->m_loops = loops;
    return createAutoreleased(a, ok);
}

}  // namespace platform
