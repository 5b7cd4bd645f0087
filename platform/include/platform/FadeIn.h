#pragma once
// Fades the target from its opacity at the start to fully opaque (255).

#include "platform/FadeTo.h"

namespace platform {

class FadeIn : public FadeTo {
public:
    // Null for a negative or non-finite duration.
    static FadeIn* create(float duration);
    // A fresh, not yet started, autoreleased copy.
    FadeIn* clone() const override;

protected:
    FadeIn() = default;
};

}  // namespace platform
