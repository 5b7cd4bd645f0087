/*
 * Gives a node its starting look at once and queues a chain of actions on it: a wait, a sound
 * where wanted, an eased scaling to 1 and the caller's action last. The class keeps no state; the
 * node's own running actions carry the entrance. The public button calls differ only in a flag
 * passed to one private overload, which can also lock the button until the scaling is over.
 */
#include "scenes/Animations.h"

#include <string>
#include <vector>

#include "platform/Actions.h"
#include "support/AudioEngine.h"

using namespace platform;

namespace {

// Captures the name by value, because the lambda runs only when the sequence reaches it, after
// this call has returned.
CallFunc* sound(const std::string& name) {
    return CallFunc::create([name] { AudioEngine::shared()->playEffect2(name); });
}

// The steps, then `then` when there is one.
Sequence* withThen(std::vector<FiniteTimeAction*> steps, FiniteTimeAction* then) {
    if (then) steps.push_back(then);
    return Sequence::create(steps);
}

}  // namespace

void Animations::appearanceNodeIn1(float delay, float duration, Node* node, FiniteTimeAction* then) {
    node->setScale(3.f);
    node->setVisible(false);
    node->runAction(withThen({DelayTime::create(delay), Show::create(), sound(kSoundAppearanceImage),
                              EaseBackOut::create(ScaleTo::create(duration, 1.f))},
                             then));
}

void Animations::appearanceText(float delay, float duration, Node* label, FiniteTimeAction* then) {
    label->setScale(3.f);
    label->setOpacity(0);
    // Two actions run side by side from the same delay: with duration 0.4 the label is opaque
    // after 0.2 s and scales until 0.4 s.
    label->runAction(Sequence::create({DelayTime::create(delay), FadeTo::create(duration / 2.f, 255)}));
    label->runAction(withThen({DelayTime::create(delay), sound(kSoundAppearanceText),
                               EaseBackOut::create(ScaleTo::create(duration, 1.f))},
                              then));
}

void Animations::appearanceButton(float delay, float duration, MenuItem* button, bool disableDuring,
                                  FiniteTimeAction* then) {
    appearanceButton(delay, duration, button, disableDuring, then, true);
}

void Animations::appearanceButtonNoSound(float delay, float duration, MenuItem* button, bool disableDuring,
                                         FiniteTimeAction* then) {
    appearanceButton(delay, duration, button, disableDuring, then, false);
}

void Animations::appearanceButton(float delay, float duration, MenuItem* button, bool disableDuring,
                                  FiniteTimeAction* then, bool withSound) {
    // Read before the button is locked, so that a button that was disabled beforehand ends up
    // disabled again.
    const bool enabled = button->isEnabled();
    if (disableDuring) button->setEnabled(false);
    button->setScale(0.f);

    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay)};
    if (withSound) steps.push_back(sound(kSoundButtonAppearance));
    steps.push_back(EaseBackOut::create(ScaleTo::create(duration, 1.f)));
    // Comes before `then`, so `then` finds the button in its old state.
    if (disableDuring) steps.push_back(CallFunc::create([button, enabled] { button->setEnabled(enabled); }));
    button->runAction(withThen(std::move(steps), then));
}
