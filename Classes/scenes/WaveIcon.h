#pragma once
// The wave arrow of the score panel: squashes and stretches a little after each new wave.

#include "platform/Sprite.h"

class WaveIcon : public platform::Sprite {
public:
    static WaveIcon* create();

    // Stops what it was doing, waits 2 s and wobbles for 0.8 s.
    void runOnce();

protected:
    WaveIcon() = default;
    bool init() override;
};
