#pragma once
// Entrance effects for pictures, texts and buttons: the pop-in of the tower menu's buttons and the
// staged entrance of the results window. Each starts at once on the node it is given; `then`
// (may be null) runs when the entrance is over.

#include "platform/Action.h"
#include "platform/MenuItem.h"
#include "platform/Node.h"

class Animations {
public:
    // Hidden at scale 3; after `delay` it shows with a sound and settles to scale 1 in `duration`.
    static void appearanceNodeIn1(float delay, float duration, platform::Node* node, platform::FiniteTimeAction* then);
    // Transparent at scale 3; after `delay` it fades in over half of `duration` and settles to scale 1
    // in `duration`, with a sound.
    static void appearanceText(float delay, float duration, platform::Node* label, platform::FiniteTimeAction* then);
    // From scale 0 to 1 in `duration` after `delay`, with a sound. With disableDuring the button
    // takes no taps meanwhile and gets its enabled state back at the end.
    static void appearanceButton(float delay, float duration, platform::MenuItem* button, bool disableDuring,
                                 platform::FiniteTimeAction* then);
    // The same without the sound.
    static void appearanceButtonNoSound(float delay, float duration, platform::MenuItem* button, bool disableDuring,
                                        platform::FiniteTimeAction* then);

private:
    static void appearanceButton(float delay, float duration, platform::MenuItem* button, bool disableDuring,
                                 platform::FiniteTimeAction* then, bool sound);
};
