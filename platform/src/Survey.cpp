/*
 * Measures what a player can tap and read on the current screen and writes it as JSON. For
 * controls it goes through the menus that take touches and probes Menu::itemAt at many points
 * around each item, so the sizes reflect where taps really go, neighbours included. For texts it
 * walks the running scene and works out the height of the capitals in world units. Survey::json
 * puts both lists together; nothing is kept between calls.
 */
#include "platform/Survey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <typeinfo>

#include "platform/BitmapFont.h"
#include "platform/Director.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/Scene.h"

namespace platform {

namespace {

// The step the reach of a control is walked in, world units.
constexpr float kStep = 0.5f;
// Further than any control reaches.
constexpr float kFarthest = 400.f;

Rect screen() {
    const Size size = Director::getInstance()->getWinSize();
    return Rect(0.f, 0.f, size.width, size.height);
}

// The first text drawn on the node or under it.
std::string caption(const Node* node) {
    // A label's own text wins over that of its children, and a label with an empty string does not
    // end the search. The children are searched depth first, in order.
    if (auto* label = dynamic_cast<const LabelBMFont*>(node))
        if (!label->getString().empty()) return label->getString();
    for (const Node* child : node->getChildren()) {
        std::string text = caption(child);
        if (!text.empty()) return text;
    }
    return "";
}

std::string kindOf(const Node* node) {
    // Dereferencing gives the type of the object itself, not Node; the pointer must not be null.
    std::string name = typeid(*node).name();
    size_t i = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;   // the mangled length
    // For example, 7HudMenu becomes HudMenu; a mangled name that starts with a letter stays whole.
    return name.substr(i);
}

// How far from the middle along a direction a tap still goes to the item.
float reach(const MenuItem* item, const Vec2& middle, const Vec2& direction) {
    // The middle itself is not probed, so the caller has to check it first. The walk ends at the
    // first miss: if taps stop reaching the item 10.3 units out, 10.0 still hits, 10.5 does not,
    // and the result is 10.0.
    float d = 0.f;
    while (d + kStep <= kFarthest && Menu::itemAt(middle + direction * (d + kStep)) == item) d += kStep;
    return d;
}

// The taps that go to the item on a grid over its grown area: the longest row, the longest column
// and the biggest square of them.
void ownTaps(const MenuItem* item, Survey::Control& out) {
    const Rect area = Menu::hitRect(item);
    constexpr int kCells = 128;
    // Limits the grid to 128 cells a side. An area of 256 by 64 gets a step of 2 and 128 by 32
    // cells; one of 40 by 20 stays at the finest step, 0.5, with 80 by 40.
    const float step = std::max(kStep, std::max(area.size.width, area.size.height) / float(kCells));
    // An area narrower than one step still gets one cell to probe.
    const int columns = std::max(1, int(area.size.width / step));
    const int rows = std::max(1, int(area.size.height / step));
    // run[c]: how many cells up to this row in column c are the item's, one after the other;
    // side[c]: the biggest square of the item's cells with its top-right corner here.
    std::vector<int> side(size_t(columns), 0), previous(size_t(columns), 0), column(size_t(columns), 0);
    int best = 0, across = 0, up = 0;
    for (int r = 0; r < rows; ++r) {
        int row = 0;
        for (int c = 0; c < columns; ++c) {
            // Each cell is judged by its centre.
            const Vec2 at(area.getMinX() + (float(c) + 0.5f) * step, area.getMinY() + (float(r) + 0.5f) * step);
            if (Menu::itemAt(at) != item) {
                // A miss clears all three counts, so no row, column or square can reach across a
                // gap.
                side[size_t(c)] = 0;
                column[size_t(c)] = 0;
                row = 0;
                continue;
            }
            across = std::max(across, ++row);
            up = std::max(up, ++column[size_t(c)]);
            const int left = c > 0 ? side[size_t(c - 1)] : 0;
            // The previous row's values are needed here, as side is overwritten from left to right
            // while this row is worked out.
            const int below = previous[size_t(c)];
            const int diagonal = c > 0 ? previous[size_t(c - 1)] : 0;
            // A square can grow only as far as its three smaller neighbours allow: 2, 2 and 2 make
            // a square of 3, while 3, 2 and 1 make one of 2.
            side[size_t(c)] = 1 + std::min({left, below, diagonal});
            best = std::max(best, side[size_t(c)]);
        }
        previous = side;
    }
    // From cells back to world units: 10 cells at a step of 0.5 are 5 units.
    out.hitAcross = float(across) * step;
    out.hitUp = float(up) * step;
    out.hitSquare = float(best) * step;
}

void escape(std::string& out, const std::string& text) {
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

}  // namespace

std::vector<Survey::Control> Survey::controls() {
    std::vector<Control> out;
    const Rect area = screen();
    for (const Menu* menu : Menu::allMenus()) {
        if (!menu->isTakingTouches()) continue;
        for (const Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<const MenuItem*>(child);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            Control c;
            c.picture = Menu::worldRect(item);
            const Vec2 middle(c.picture.getMidX(), c.picture.getMidY());
            // An item without an area, or with its middle off the screen, is left out altogether,
            // even if a part of it shows.
            if (c.picture.size.width <= 0.f || c.picture.size.height <= 0.f || !area.containsPoint(middle)) continue;
            c.name = caption(item);
            // The name falls back in steps: the text drawn on the item, the item's own name, then
            // the menu's name or type with " item" added.
            if (c.name.empty()) c.name = item->getName();
            if (c.name.empty()) c.name = (menu->getName().empty() ? kindOf(menu) : menu->getName()) + " item";
            // If the middle belongs to another item, there is nothing to walk out from and both
            // sizes keep their initial values. ownTaps still scans the whole area and finds what
            // is left to this item.
            if (Menu::itemAt(middle) == item) {
                c.hitWidth = reach(item, middle, Vec2(-1.f, 0.f)) + reach(item, middle, Vec2(1.f, 0.f));
                c.hitHeight = reach(item, middle, Vec2(0.f, -1.f)) + reach(item, middle, Vec2(0.f, 1.f));
            }
            ownTaps(item, c);
            out.push_back(c);
        }
    }
    return out;
}

std::vector<Survey::Text> Survey::texts() {
    std::vector<Text> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return out;
    const Rect area = screen();
    // A std::function, so that the lambda can call itself by name through the reference it
    // captures.
    std::function<void(const Node*)> visit = [&](const Node* node) {
        // A hidden node hides everything under it, so the walk does not go further down.
        if (!node->isVisible()) return;
        if (auto* label = dynamic_cast<const LabelBMFont*>(node)) {
            BitmapFont* font = label->getFont();
            const Size size = label->getContentSize();
            const Vec2 middle = label->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
            if (font && !label->getString().empty() && label->getDisplayedOpacity() > 0 && area.containsPoint(middle)) {
                // The world height of one unit of the label, upright.
                const Vec2 up = label->convertToWorldSpace(Vec2(0.f, 1.f)) - label->convertToWorldSpace(Vec2(0.f, 0.f));
                Text t;
                t.text = label->getString();
                t.font = label->getFntFile();
                t.position = middle;
                // Subtracting the two converted points cancels the position, and the length of the
                // rest is the scale whatever the rotation. A cap height of 20 with a fit scale of
                // 0.5 and an up vector of (0, 2) gives 20.
                t.capHeight = font->getCapHeight() * label->getFitScale() * std::sqrt(up.x * up.x + up.y * up.y);
                out.push_back(t);
            }
        }
        // Children are visited even when the label itself was not listed.
        for (const Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
    return out;
}

std::string Survey::json(bool withControls) {
    const Size size = Director::getInstance()->getWinSize();
    std::string out = "{\"design\":[" + number(size.width) + "," + number(size.height) + "],\"controls\":[";
    bool first = true;
    // Without controls the array is still written, but empty, and no tap is probed.
    for (const Control& c : withControls ? controls() : std::vector<Control>()) {
        out += first ? "" : ",";
        first = false;
        out += "{\"name\":\"";
        escape(out, c.name);
        out += "\",\"x\":" + number(c.picture.origin.x) + ",\"y\":" + number(c.picture.origin.y) +
               ",\"w\":" + number(c.picture.size.width) + ",\"h\":" + number(c.picture.size.height) +
               ",\"hitW\":" + number(c.hitWidth) + ",\"hitH\":" + number(c.hitHeight) + ",\"across\":" + number(c.hitAcross) +
               ",\"up\":" + number(c.hitUp) + ",\"square\":" + number(c.hitSquare) + "}";
    }
    out += "],\"texts\":[";
    first = true;
    for (const Text& t : texts()) {
        out += first ? "" : ",";
        first = false;
        out += "{\"text\":\"";
        escape(out, t.text);
        out += "\",\"font\":\"";
        escape(out, t.font);
        out += "\",\"x\":" + number(t.position.x) + ",\"y\":" + number(t.position.y) + ",\"cap\":" + number(t.capHeight) + "}";
    }
    return out + "]}";
}

}  // namespace platform
