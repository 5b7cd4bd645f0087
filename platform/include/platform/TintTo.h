#pragma once
// Changes the target's colour from its colour at the start to a given one.

#include <cstdint>

#include "platform/Action.h"
#include "platform/Color.h"

namespace platform {

class TintTo : public ActionInterval {
public:
    // Null for a negative or non-finite duration.
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        return create(duration, Color3B(red, green, blue));
    }
    // A fresh, not yet started, autoreleased copy.
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Color3B& getEndColor() const { return m_end; }

protected:
    TintTo() = default;
    bool init(float duration, const Color3B& color);

    Color3B m_end;
    Color3B m_start;
};

}  // namespace platform
