#pragma once
// The design area of the game at full size, in design units: the director's design resolution and
// the window's size unless told otherwise. Small screens use half of it in each direction.

#include "platform/Geometry.h"

namespace platform {

constexpr Size kDesignSize{1366.f, 768.f};

}  // namespace platform
