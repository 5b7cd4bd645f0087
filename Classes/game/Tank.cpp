/*
 * Layers the tank around its hull: tracks behind it, turret above it, both children placed at the
 * hull's centre so they move with it. A timer then turns the turret for as long as it runs.
 */
#include "game/Tank.h"

#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

constexpr int kZOrderSkin = 10;
constexpr int kZOrderShadow = 9;
const std::string kSwivelKey = "swivelTurret";

}  // namespace

bool Tank::init(const std::string& directory) {
    mlCreep::init(directory);

    platform::Sprite* hull = ImageManager::sprite(framePath(directory, "base.png"));
    Point centre(hull->getContentSize().width / 2, hull->getContentSize().height / 2);

    platform::Sprite* tracks = platform::Sprite::create();
    tracks->setPosition(centre);
    platform::Animation* rolling =
        ImageManager::createAnimation(kPlistCreep + directory + "track", 0, 1, ".png", 0.2f);
    if (rolling) tracks->runAction(platform::RepeatForever::create(platform::Animate::create(rolling)));
    hull->addChild(tracks, -1);

    m_turret = ImageManager::sprite(framePath(directory, "turret.png"));
    m_turret->setPosition(centre);
    hull->addChild(m_turret, 1);

    setSkin(hull, kZOrderSkin);
    setShadow(ImageManager::sprite(framePath(directory, "shadow.png")), kZOrderShadow);
    setIndicatorPosition(Point(0, 35) * DesignScale);
    setShadowPosition(Point(5, -2) * DesignScale);

    // Scheduled after the turret is made, because the callback uses it. The period is drawn once,
    // so each tank keeps its own rhythm.
    schedule([this](float dt) { swivelTurret(dt); }, randomTime(4.f, 6.f), kSwivelKey);
    return true;
}

void Tank::swivelTurret(float) {
    // RotateTo aims at an absolute angle, so turns do not add up and the target stays within 20
    // degrees of the hull's line. The turn takes 1.5 seconds, less than the shortest period of 4.
    float angle = randomTime(-20.f, 20.f);
    m_turret->runAction(platform::EaseInOut::create(
        platform::EaseBackInOut::create(platform::RotateTo::create(1.5f, angle)), 2.f));
}
