#pragma once
// Changes the target's opacity from its value at the start to a given one (0..255).

#include <cstdint>

#include "platform/Action.h"

namespace platform {

class FadeTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static FadeTo* create(float duration, uint8_t opacity);
    // A fresh, not yet started, autoreleased copy.
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    uint8_t getEndOpacity() const { return m_end; }

protected:
    FadeTo() = default;
    bool init(float duration, uint8_t opacity);

    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

}  // namespace platform
