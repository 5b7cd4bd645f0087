#pragma once
// Fades the target from its opacity at the start to fully transparent (0).

#include "platform/FadeTo.h"

namespace platform {

class FadeOut : public FadeTo {
public:
    // Null for a negative or non-finite duration.
    static FadeOut* create(float duration);
    // A fresh, not yet started, autoreleased copy.
    FadeOut* clone() const override;

protected:
    FadeOut() = default;
};

}  // namespace platform
