/*
 * Builds an endless shrink-and-return scale action whose two durations are drawn at build time, so
 * each repeat keeps the same rhythm while separately built actions can drift apart.
 */
#include "scenes/actionMenuItemEnabled.h"
#include "support/Random.h"

#include <cstdlib>

#include "platform/EaseInOut.h"
#include "platform/RepeatForever.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"

using namespace platform;

namespace {

// A uniform value in [0, 1).
float random01() { return Random::looks().fraction(); }

ActionInterval* breathStep(float scale) {
    float duration = 0.5f + (2.f * random01() - 1.f) * 0.1f;
    return EaseInOut::create(ScaleTo::create(duration, scale), 1.5f);
}

}  // namespace

Action* actionMenuItemEnabled(float x) {
    // An x of 5 shrinks to 0.9.
    float s = 1.f - 0.02f * x;
    ActionInterval* down = breathStep(s);
    ActionInterval* up = breathStep(1.f);
    return RepeatForever::create(Sequence::create({down, up}));
}
