#pragma once
// A free building spot on the field: the tower-place picture at the place's centre. A tap within
// its catch radius chooses it; the chosen place pulses until another is chosen or a tower is built.

#include "platform/Sprite.h"
#include "support/support.h"

class Towerplace : public platform::Sprite {
public:
    // A new place centred on `position`.
    static Towerplace* create(const Point& position);

    // The catch radius in design units (50 at full size).
    static float radiusPlace();

    // `distance` becomes the distance from the place to `point`; true when it is below the catch
    // radius.
    bool checkClick(const Point& point, float& distance) const;
    // Pulses for ever: 1.5 times its size in 0.5 s and back in 0.5 s.
    void selected();
    // Stops pulsing at its own size.
    void unselected();

protected:
    Towerplace() = default;
    bool initAt(const Point& position);
};
