#pragma once
// Measuring what a screen shows against the boxes of its pictures: where a label's glyphs really
// land on the screen, and whether that lies inside a rectangle of some picture. Used by the tests
// that keep captions, counters and texts inside their strips, buttons and panels, in every
// language and at both design sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/LabelBMFont.h"
#include "platform/Node.h"

namespace layout_test {

// A rectangle of `node`'s own space carried to the world (design units); the node's rotation is
// ignored, its scale and every parent's are not.
inline platform::Rect toWorld(const platform::Node* node, const platform::Rect& r) {
    const platform::Vec2 a = node->convertToWorldSpace(r.origin);
    const platform::Vec2 b = node->convertToWorldSpace(platform::Vec2(r.getMaxX(), r.getMaxY()));
    return platform::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The node's content rectangle in the world.
inline platform::Rect worldBox(const platform::Node* node) {
    return toWorld(node, platform::Rect(platform::Vec2(), node->getContentSize()));
}

// The world rectangle that the label's drawn glyphs cover (their outlines included); an empty
// rectangle at the label's origin when nothing is drawn.
inline platform::Rect inkBox(const platform::LabelBMFont* label) {
    if (label->getGlyphCount() == 0) return platform::Rect(label->convertToWorldSpace(platform::Vec2()), {});
    platform::Rect box = toWorld(label, label->getGlyphRect(0));
    for (size_t i = 1; i < label->getGlyphCount(); ++i) box = box.unionWithRect(toWorld(label, label->getGlyphRect(i)));
    return box;
}

inline std::string describe(const platform::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ")-(" << r.getMaxX() << ", " << r.getMaxY() << ")";
    return out.str();
}

// Whether `inner` lies inside `outer`, edges included.
inline ::testing::AssertionResult inside(const platform::Rect& inner, const platform::Rect& outer) {
    const float e = 0.01f;
    if (inner.getMinX() >= outer.getMinX() - e && inner.getMaxX() <= outer.getMaxX() + e &&
        inner.getMinY() >= outer.getMinY() - e && inner.getMaxY() <= outer.getMaxY() + e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(inner) << " leaves " << describe(outer);
}

// Whether the label's glyphs lie inside `outer`.
inline ::testing::AssertionResult fits(const platform::LabelBMFont* label, const platform::Rect& outer) {
    return inside(inkBox(label), outer) << " (\"" << label->getString() << "\")";
}

}  // namespace layout_test
