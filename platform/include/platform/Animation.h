#pragma once
// A frame animation: sprite frames shown one after another, each for the same delay, played a
// number of times.

#include <vector>

#include "platform/Ref.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"

namespace platform {

class Animation : public Ref {
public:
    // Null for no frames, a null frame, a negative or non-finite delay, or no loops.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    unsigned getLoops() const { return m_loops; }
    // One pass over the frames.
    float getCycleDuration() const { return m_delay * float(m_frames.size()); }
    // Every loop: frames × delay × loops.
    float getTotalDuration() const { return getCycleDuration() * float(m_loops); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0.f;
    unsigned m_loops = 1;
};

}  // namespace platform
