#pragma once
// The gentle breathing that marks a button or an icon the player can use: forever, down to a
// slightly smaller scale and back, each half with its own slightly random duration.

namespace platform {
class Action;
}

// A new action (not yet running): the scale goes to 1 − 0.02·x and back to 1, each step with an
// ease-in-out of rate 1.5 and a duration of 0.5 ± 0.1 s drawn once when the action is built.
platform::Action* actionMenuItemEnabled(float x);
