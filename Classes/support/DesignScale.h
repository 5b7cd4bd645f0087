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

// The lowest the capitals of a text a player must read stand, in design units of the running size
// (not times s): the half-size design shows 683 units across the narrowest landscape phone's 667
// CSS pixels, so this is 9 CSS pixels there even while a button breathes 2 % smaller. Fonts and
// boxes are made for it; a text fitted to a box is never set lower.
constexpr float kReadableCapHeight = 9.5f;

// The field takes the left part of the design area, the side panel the rest: the battle field and
// the editor's, the garage's columns, the build menu's strip. Full size (times s where scaled).
constexpr float kFieldWidth = 1024.f;
constexpr platform::Vec2 kFieldCentre{kFieldWidth / 2.f, platform::kDesignSize.height / 2.f};
