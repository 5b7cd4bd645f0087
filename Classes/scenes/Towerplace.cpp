/*
 * A building spot is a sprite that tests taps by distance from its centre and shows its chosen
 * state through an endless scale action, which unselected() must end.
 */
#include "scenes/Towerplace.h"

#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

const std::string kPathTowerplace = kPlistCreep + "towerplace.png";

}  // namespace

float Towerplace::radiusPlace() { return 50.f * DesignScale; }

Towerplace* Towerplace::create(const Point& position) {
    auto* place = new Towerplace();
    return createAutoreleased(place, place->initAt(position));
}

bool Towerplace::initAt(const Point& position) {
    if (!Sprite::init()) return false;
    // Without its picture (a sheet not loaded) the place still works, unseen.
    if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(kPathTowerplace)) setSpriteFrame(frame);
    setPosition(position);
    return true;
}

// The distance is written on a miss too. A point exactly on the radius misses, since the
// comparison is strict.
bool Towerplace::checkClick(const Point& point, float& distance) const {
    distance = getPosition().distance(point);
    return distance < radiusPlace();
}

void Towerplace::selected() {
    runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.5f), ScaleTo::create(0.5f, 1.0f)})));
}

void Towerplace::unselected() {
    stopAllActions();
    // Stopping can leave the scale anywhere between 1 and 1.5, so it is put back.
    setScale(1.f);
}
