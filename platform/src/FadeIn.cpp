/*
 * Creates a fade whose end opacity is 255; cloning needs only the duration.
 */
#include "platform/FadeIn.h"

namespace platform {

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return createAutoreleased(a, a->init(duration, 255));
}

FadeIn* FadeIn::clone() const { return FadeIn::create(m_duration); }

}  // namespace platform
