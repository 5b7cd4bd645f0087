#pragma once
// A short note to the player over a screen: a line or two of text on a dark plate that shows for
// a few seconds and fades. A new note on the same screen takes the place of the last one.

#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"

class NoteBanner {
public:
    // Shows `text` centred at `at` on `parent` (over its other children at `z`) for `seconds`, broken
    // into lines no wider than `width` (0: one line).
    static void show(platform::Node* parent, const std::string& text, const platform::Vec2& at, int z, float width = 0.f,
                     float seconds = 2.5f);
    // The note `parent` shows, or "" once it has gone.
    static std::string shown(const platform::Node* parent);

private:
    static constexpr int kTag = 0x6e01;
};
