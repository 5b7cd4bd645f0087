#pragma once
// The beating heart of the health counter with its cardiogram: once every 3.5 s the heart beats and
// a trace sweeps across it and fades.

#include "platform/Node.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"

class HeartIcon : public platform::Node {
public:
    static HeartIcon* create();

    // Starts the heartbeat and the cardiogram, both for ever. Called by create().
    void run();

    platform::Sprite* getHeart() const { return m_heart; }
    platform::ProgressTimer* getCardiogram() const { return m_cardiogram; }

protected:
    HeartIcon() = default;
    bool init() override;

private:
    platform::ProgressTimer* m_cardiogram = nullptr;   // children of the icon
    platform::Sprite* m_heart = nullptr;
};
