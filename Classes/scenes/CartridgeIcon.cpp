/*
 * Builds a column of cartridge sprites as children of one node and animates them with a delayed
 * sideways kick. create() goes through init(), which makes and stacks the sprites, and then starts
 * the first round. Later rounds come from runAlways(), whose repeating action belongs to the icon
 * itself.
 */
#include "scenes/CartridgeIcon.h"

#include "platform/Actions.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

CartridgeIcon* CartridgeIcon::create(int count) {
    auto* icon = new CartridgeIcon();
    if (!icon->init(count)) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    icon->runOnce();
    return icon;
}

bool CartridgeIcon::init(int count) {
    if (!Node::init()) return false;
    // The cartridges take the icon's opacity themselves (see setOpacity); cascading it as well
    // would apply it twice.
    setCascadeOpacityEnabled(false);
    for (int i = 0; i < count; ++i) {
        Sprite* cartridge = ImageManager::sprite(kPathIconCartridge);
        addChild(cartridge);
        m_cartridges.push_back(cartridge);
    }
    if (m_cartridges.empty()) return true;
    const float h = m_cartridges.front()->getContentSize().height;
    // With three cartridges the factor is 0 + 1, giving heights -h, 0 and h; with two it is 1 + 1,
    // giving -2h and -h.
    const float y0 = -h * static_cast<float>(((count - 1) % 2) + count / 2);
    for (int i = 0; i < count; ++i) m_cartridges[size_t(i)]->setPosition(0.f, y0 + h * static_cast<float>(i));
    return true;
}

void CartridgeIcon::runOnce() {
    for (size_t i = 0; i < m_cartridges.size(); ++i)
        m_cartridges[i]->runAction(createAction(0.3f * static_cast<float>(i + 1), m_cartridges[i]));
}

void CartridgeIcon::runAlways() {
    // With three cartridges the last kick ends after 0.9 + 0.5 + 0.5 = 1.9 s, just before the next
    // round.
    runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(2.f),
        CallFunc::create([this] { runOnce(); }),
    })));
}

// The moves are relative and add up to zero (5 - 15 + 10), so the node ends at x 0.
FiniteTimeAction* CartridgeIcon::createAction(float delay, Node* node) {
    return Sequence::create({
        DelayTime::create(delay + 0.5f),
        CallFunc::create([node] { node->setPositionX(0.f); }),
        MoveBy::create(0.3f, Vec2(5.f, 0.f)),
        MoveBy::create(0.1f, Vec2(-15.f, 0.f)),
        MoveBy::create(0.1f, Vec2(10.f, 0.f)),
    });
}

void CartridgeIcon::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (Sprite* cartridge : m_cartridges) cartridge->setOpacity(opacity);
}
