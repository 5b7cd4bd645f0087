/*
 * Draws a level marker whose normal picture switches between an animated fire and a still star.
 * create() centres the pictures; setStarsCount() then decides what the normal one shows and also
 * adds the sparks, so a new marker has none until it is called. Press scaling and fire run on the
 * same picture under separate tags, so stopping one leaves the other going. The veteran badge
 * hangs on the item, which keeps it when the picture's children are cleared.
 */
#include "scenes/MenuItemStar.h"
#include "support/Random.h"

#include <cstdlib>

#include "platform/Actions.h"
#include "platform/DrawNode.h"
#include "platform/ParticleFire.h"
#include "platform/Sprite.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

const std::string kFirePrefix = kPlistMapscene + "fire";
constexpr int kFireFrames = 5;
constexpr uint8_t kFireOpacity = 128;
constexpr int kFireParticles = 100;
constexpr float kFireParticleLife = 2.f;
constexpr float kPressScale = 0.7f;
constexpr float kPressDuration = 0.15f;

float random01() { return Random::looks().fraction(); }

// Runs the fire's frames on the sprite for ever, from the first frame on.
void runFire(Sprite* sprite) {
    sprite->stopActionByTag(MenuItemStar::kFireActionTag);
    if (SpriteFrame* first = ImageManager::shared()->spriteFrame(kFirePrefix + "1.png")) sprite->setSpriteFrame(first);
    sprite->setOpacity(kFireOpacity);
    // Every fire flickers at its own pace.
    const float cycle = 0.6f + (2.f * random01() - 1.f) * 0.1f;
    Animation* animation = ImageManager::createAnimation(kFirePrefix, 1, kFireFrames, ".png", cycle);
    Animate* animate = Animate::create(animation);
    if (!animate) return;
    Action* fire = RepeatForever::create(animate);
    fire->setTag(MenuItemStar::kFireActionTag);
    sprite->runAction(fire);
    fire->step(0.f);
}

}  // namespace

Sprite* MenuItemStar::createFireAnimation() {
    Sprite* sprite = ImageManager::sprite(kFirePrefix + "1.png");
    runFire(sprite);
    return sprite;
}

void MenuItemStar::addFireParticles(Node* image) {
    ParticleFire* fire = ParticleFire::createWithTotalParticles(kFireParticles);
    if (!fire) return;
    const Size size = image->getContentSize();
    fire->setPositionType(ParticleSystem::PositionType::Relative);
    fire->setPosition(size.width / 2.f, size.height / 2.f - 20.f * DesignScale);
    fire->setScale(0.5f * DesignScale);
    fire->setLife(kFireParticleLife);
    // 100 particles living 2 s make 50 a second, so new ones replace those that die and the count
    // stays near its limit.
    fire->setEmissionRate(float(kFireParticles) / kFireParticleLife);
    image->addChild(fire);
}

MenuItemStar* MenuItemStar::create(Callback callback) {
    auto* item = new MenuItemStar();
    Sprite* normal = createFireAnimation();
    // A locked location's fire is cold: grey, small and still, so the open one stands out.
    Sprite* disabled = ImageManager::sprite(kFirePrefix + "1.png");
    disabled->setColor(Color3B(120, 120, 130));
    disabled->setOpacity(200);
    disabled->setScale(0.75f);
    if (!item->init() || !item->initWithImages(normal, nullptr, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    const Size size = item->getContentSize();
    for (Node* image : {static_cast<Node*>(normal), static_cast<Node*>(disabled)}) {
        // With the anchor in the middle, the press scaling and the smaller disabled picture keep
        // their centre.
        image->setAnchorPoint(Vec2(0.5f, 0.5f));
        image->setPosition(size.width / 2.f, size.height / 2.f);
    }
    return item;
}

void MenuItemStar::setStarsCount(int count) {
    ML_ASSERT(count >= 0 && count <= 3);
    auto* image = static_cast<Sprite*>(getNormalImage());
    // Clears the old sparks first, so that another call with 0 does not add a second set.
    image->removeAllChildren();
    m_stars = count;
    if (count == 0) {
        // Back to a fire when the picture shows a star (a rating is never taken away in play).
        if (!image->getActionByTag(kFireActionTag)) runFire(image);
        addFireParticles(image);
        return;
    }
    image->stopAllActions();
    // Stopping all actions can cut a press short, say at 0.7, so the scale goes back to 1; the
    // fire's opacity of 128 goes back to full.
    image->setScale(1.f);
    image->setOpacity(255);
    const std::string& star = count == 1 ? kPathStar1 : count == 2 ? kPathStar2 : kPathStar3;
    if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(star)) image->setSpriteFrame(frame);
}

void MenuItemStar::setVeteran(bool veteran) {
    // The badge pointer is the state itself, so a repeated call neither adds a second badge nor
    // removes a missing one.
    if (veteran == isVeteran()) return;
    if (!veteran) {
        removeChild(m_veteran);
        m_veteran = nullptr;
        return;
    }
    // A small shield, drawn rather than cut from a sheet: full-size units around its middle.
    const float s = DesignScale;
    auto at = [s](float x, float y) { return Vec2(x * s, y * s); };
    DrawNode* badge = DrawNode::create();
    const Color4F red(0.72f, 0.1f, 0.08f, 1.f), gold(1.f, 0.8f, 0.2f, 1.f), dark(0.2f, 0.05f, 0.02f, 1.f);
    badge->drawPolygon({at(-14, 16), at(14, 16), at(14, -2), at(0, -18), at(-14, -2)}, red, 2.f * s, dark);
    // Two chevrons pointing down, 4 units thick: for y = 6 the outer ends span 6 to 10 and the tip
    // -1 to 3; for y = -4 everything lies 10 lower.
    for (float y : {6.f, -4.f})
        badge->drawSolidPoly({at(-9, y), at(0, y - 7), at(9, y), at(9, y + 4), at(0, y - 3), at(-9, y + 4)}, gold);
    const Size size = getContentSize();
    badge->setPosition(size.width / 2.f + 26.f * s, size.height / 2.f + 22.f * s);
    addChild(badge, 1);
    m_veteran = badge;
}

void MenuItemStar::selected() {
    MenuItemSprite::selected();
    scaleNormalImage(kPressScale);
}

void MenuItemStar::unselected() {
    MenuItemSprite::unselected();
    scaleNormalImage(1.f);
}

void MenuItemStar::scaleNormalImage(float scale) {
    Node* image = getNormalImage();
    if (!image) return;
    // A quick tap releases before the 0.15 s press has ended; the old scaling is stopped so that
    // the new one alone sets the size.
    image->stopActionByTag(kPressActionTag);
    Action* press = ScaleTo::create(kPressDuration, scale);
    press->setTag(kPressActionTag);
    image->runAction(press);
}
