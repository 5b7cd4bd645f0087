#pragma once
// The stack of cartridges that stands for crystals: the cartridges kick back and settle one after
// the other, like rounds being chambered.

#include <vector>

#include "platform/Action.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

class CartridgeIcon : public platform::Node {
public:
    // `count` cartridges stacked upward; the stack of three is centred on the icon's origin.
    // Runs runOnce() at once.
    static CartridgeIcon* create(int count);

    // Each cartridge in stack order runs its kick, 0.3 s after the one below.
    void runOnce();
    // Repeats for ever: wait 2 s, runOnce().
    void runAlways();
    // Waits delay + 0.5 s, puts the node back at x 0 and kicks it right, left and back.
    static platform::FiniteTimeAction* createAction(float delay, platform::Node* node);

    // Sets the opacity of every cartridge (the icon draws nothing itself).
    void setOpacity(uint8_t opacity) override;

    const std::vector<platform::Sprite*>& getCartridges() const { return m_cartridges; }

protected:
    CartridgeIcon() = default;
    using platform::Node::init;   // the base's init() too, not hidden by this one
    bool init(int count);

private:
    std::vector<platform::Sprite*> m_cartridges;   // children of the icon, bottom first
};
