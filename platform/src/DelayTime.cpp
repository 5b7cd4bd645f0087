/*
 * Creates delay actions from a checked duration; the outcome of the check tells createAutoreleased
 * whether initialisation took place.
 */
#include "platform/DelayTime.h"

#include "ActionSupport.h"

namespace platform {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    bool ok = action_support::isValidDuration(duration);
    if (ok) a->initWithDuration(duration);
    return createAutoreleased(a, ok);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(m_duration); }

}  // namespace platform
