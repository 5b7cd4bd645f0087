#pragma once
// The coin of the score panel and the results window: turns over once every few seconds.

#include "platform/Animate.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class MoneyIcon : public platform::Sprite {
public:
    static MoneyIcon* create();

    // Frames of the coin's turn: money1.png .. money8.png of the interface sheet.
    static constexpr int kTurnFrames = 8;

    // Repeats for ever: the coin turns over (0.45 s), then rests 5 s. Started by create().
    void runOnce();

    platform::Animate* getCoinAnimation() const { return m_animation.get(); }

protected:
    MoneyIcon() = default;
    bool init() override;

private:
    platform::RefPtr<platform::Animate> m_animation;   // frames 1 2 3 4 3 2 1
};
