#pragma once
// The design scale s: 1.0, or 0.5 on screens narrower than 800 pixels. Set once at launch; every
// design coordinate, radius and speed read from the data files is multiplied by it.

#include "platform/DesignSize.h"
#include "platform/Geometry.h"

extern float DesignScale;

// The design area at the current scale: the platform's design size times s, which is the
// director's design resolution once the game has launched.
inline float designWidth() { return platform::kDesignSize.width * DesignScale; }
inline float designHeight() { return platform::kDesignSize.height * DesignScale; }

// The smallest area a control takes taps in, full-size units (times s where scaled): 44 CSS
// pixels, about a thumb, on a phone 667 pixels wide, the narrowest landscape phone we aim at.
constexpr float kThumbSize = 92.f;

// The field takes the left part of the design area, the side panel the rest: the battle field and
// the editor's, the garage's columns, the build menu's strip. Full size (times s where scaled).
constexpr float kFieldWidth = 1024.f;
constexpr platform::Vec2 kFieldCentre{kFieldWidth / 2.f, platform::kDesignSize.height / 2.f};
