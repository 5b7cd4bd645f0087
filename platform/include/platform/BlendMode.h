#pragma once

namespace platform {

// Normal: straight-alpha "over"; Additive: source × alpha added to what is below (fire, glows).
enum class BlendMode { Normal, Additive };

}  // namespace platform
