#pragma once
// Adds a signed amount to each channel of the target's colour at the start, over the duration;
// channels stop at 0 and 255.

#include <cstdint>

#include "platform/Action.h"
#include "platform/Color.h"

namespace platform {

class TintBy : public ActionInterval {
public:
    // Null for a negative or non-finite duration, or an amount outside −255..255.
    static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    // A fresh, not yet started, autoreleased copy.
    TintBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    bool init(float duration, int deltaRed, int deltaGreen, int deltaBlue);

    int m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    Color3B m_start;
};

}  // namespace platform
