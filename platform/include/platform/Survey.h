#pragma once
// What a finger and an eye meet on the screen now: every control that takes taps, with the area
// it really takes them in, and every text on the screen, with the height of its capitals. The
// browser's test of thumb-sized controls and readable texts reads it (the page's isle_survey()),
// converting design units to the page's pixels.

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class Survey {
public:
    struct Control {
        std::string name;   // its caption, else its node name, else its kind of menu
        Rect picture;       // world (design) units
        // How far the taps it takes reach through its middle, left to right and bottom to top
        // (0 when another control takes its middle).
        float hitWidth = 0.f;
        float hitHeight = 0.f;
        // Over the taps that go to it, on a grid of a 128th of its hit area: the longest row of
        // them left to right and the longest column bottom to top (how far it reaches each way,
        // whatever its shape), and the side of the biggest square of them.
        float hitAcross = 0.f;
        float hitUp = 0.f;
        float hitSquare = 0.f;
    };
    struct Text {
        std::string text;
        std::string font;
        Vec2 position;   // the label's middle, world units
        float capHeight = 0.f;   // world units, after every scale and the fit to its width
    };

    // The running scene's controls (items of every menu taking touches, visible and enabled, their
    // middle on the screen) and texts (visible labels with text and some opacity, on the screen).
    static std::vector<Control> controls();
    static std::vector<Text> texts();
    // Both as one JSON object: {"design":[w,h],"controls":[...],"texts":[...]}; without
    // controls (quick) the list of controls is empty.
    static std::string json(bool withControls = true);
};

}  // namespace platform
