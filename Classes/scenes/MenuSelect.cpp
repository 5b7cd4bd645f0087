/*
 * Runs the pop-in and shrink of a menu's buttons and passes the taps between menu and battle
 * scene. appearance() and disappearance() both begin by disabling the menu, stopping its pending
 * actions and repairing buttons caught in mid-pop, so either may interrupt the other.
 * m_poppingButtons carries the state needed for that repair.
 */
#include "scenes/MenuSelect.h"

#include "platform/Actions.h"
#include "scenes/Animations.h"
#include "scenes/GameGS.h"
#include "support/support.h"

using namespace platform;

bool MenuSelect::init() {
    bool result = Menu::init();
    ML_ASSERT(result);
    return result;
}

void MenuSelect::setName(const std::string& name) {
    m_name = name;
    Node::setName(name);
}

void MenuSelect::setPosition(const Vec2& position) { Menu::setPosition(position); }

void MenuSelect::appearance() {
    setEnabled(false);
    if (GameGS* battle = GameGS::getInstance()) battle->setEnabled(false);
    stopAllActions();
    restoreInterruptedButtons();

    float delay = 0.f;
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        auto* button = dynamic_cast<MenuItem*>(child);
        if (!button) continue;
        delay += kButtonDelayStep;
        // The enabled state is noted before the pop-in starts, so that it is the button's own
        // state that comes back.
        m_poppingButtons.emplace_back(RefPtr<MenuItem>(button), button->isEnabled());
        button->setScale(0.f);
        Animations::appearanceButtonNoSound(delay, kButtonPopDuration, button, true,
                                            CallFunc::create([this, button] { popInFinished(button); }));
    }
    // With six buttons the delays run from 0.01 to 0.06 s, and the menu is enabled at 0.06 s,
    // while the last pop-ins are still running.
    runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this] { afterAppearance(); })}));
}

void MenuSelect::afterAppearance() { setEnabled(true); }

void MenuSelect::disappearance() {
    if (!getParent()) return;
    setEnabled(false);
    stopAllActions();
    restoreInterruptedButtons();
    const std::vector<Node*> children = getChildren();
    // Loops over a copy of the child list, so a change to the menu's children cannot upset the
    // iteration.
    for (Node* child : children) {
        auto* button = dynamic_cast<MenuItem*>(child);
        if (!button) continue;
        // Each button reports its end; the first report takes the menu off its parent.
        button->runAction(Sequence::create({EaseBackIn::create(ScaleTo::create(kButtonShrinkDuration, 0.1f)),
                                            CallFunc::create([this] { afterDisappearance(); })}));
    }
}

void MenuSelect::afterDisappearance() {
    if (GameGS* battle = GameGS::getInstance()) battle->setEnabled(true);
    setEnabled(false);
    if (getParent()) removeFromParent();
}

// A button that finished normally leaves the list, so a later interruption does not reset its
// enabled state to an outdated value.
void MenuSelect::popInFinished(MenuItem* button) {
    for (auto i = m_poppingButtons.begin(); i != m_poppingButtons.end(); ++i) {
        if (i->first.get() != button) continue;
        m_poppingButtons.erase(i);
        return;
    }
}

void MenuSelect::restoreInterruptedButtons() {
    // Taken out first: stopping a pop-in must not find the list changing under it.
    auto popping = std::move(m_poppingButtons);
    m_poppingButtons.clear();
    for (auto& entry : popping) {
        entry.first->stopAllActions();
        entry.first->setEnabled(entry.second);
    }
}
