/*
 * Creates a fade whose end opacity is 0; cloning needs only the duration.
 */
#include "platform/FadeOut.h"

namespace platform {

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return createAutoreleased(a, a->init(duration, 0));
}

FadeOut* FadeOut::clone() const { return FadeOut::create(m_duration); }

}  // namespace platform
