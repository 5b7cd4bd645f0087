#include "scenes/Fragment.h"
#include "support/Random.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/IGameScene.h"
#include "platform/Actions.h"
#include "platform/SpriteFrame.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

constexpr int kPictures = 9;

// A fresh uniform value in [0, 1).
float uniform() { return Random::looks().fraction(); }

// The nine debris pictures, looked up once for the process.
Sprite* pieceSprite(int k) {
    static SpriteFrame* frames[kPictures] = {};
    // k counts from 0 and the pictures from 1, so k = 8 asks for fragment9.png. A frame not found
    // stays null and is sought again on the next call.
    if (!frames[k]) frames[k] = ImageManager::shared()->spriteFrame(kPlistCreep + "fragments/fragment" + intToStr(k + 1) + ".png");
    if (frames[k]) return Sprite::createWithSpriteFrame(frames[k]);
    return ImageManager::sprite(kPlistCreep + "fragments/fragment" + intToStr(k + 1) + ".png");
}

}  // namespace

Fragment* Fragment::create(const Point& origin, int count, float flightTime, float minDistance, float maxDistance,
                           Covered covered) {
    auto* burst = new Fragment();
    if (!burst->init(origin, count, flightTime, minDistance, maxDistance, std::move(covered))) {
        delete burst;
        return nullptr;
    }
    burst->autorelease();
    return burst;
}

bool Fragment::init(const Point& origin, int count, float flightTime, float minDistance, float maxDistance,
                    Covered covered) {
    if (!Node::init()) return false;
    m_covered = std::move(covered);
    IGameScene* scene = IGameScene::getInstance();
    const size_t n = count > 0 ? size_t(count) : 0;
    m_pieces.reserve(n);
    m_shadows.reserve(n);
    m_parts.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        m_parts.push_back(createPart(origin, flightTime, minDistance, maxDistance));

        const int k = static_cast<int>(Random::looks().next() % kPictures);
        Sprite* piece = pieceSprite(k);
        piece->setPosition(origin);
        m_pieces.emplace_back(piece);
        if (scene) scene->addObject(piece, kZPieceInAir);

        Sprite* shadow = pieceSprite(k);
        shadow->setColor(Color3B(0, 0, 0));
        shadow->setOpacity(128);
        shadow->setPosition(origin);
        m_shadows.emplace_back(shadow);
        if (scene) scene->addObject(shadow, kZShadow);
    }
    m_flying = static_cast<int>(n);
    return true;
}

// The sprites are children of the scene's layer, not of the burst, so they would stay on the field
// without this.
Fragment::~Fragment() { removePieces(); }

void Fragment::removePieces() {
    auto takeOff = [](Sprite* sprite) {
        // A layer with no reference left is being destroyed and lets go of its children itself.
        Node* layer = sprite ? sprite->getParent() : nullptr;
        if (layer && layer->getReferenceCount() > 0) layer->removeChild(sprite);
    };
    for (auto& shadow : m_shadows) takeOff(shadow.get());
    for (auto& piece : m_pieces) takeOff(piece.get());
    m_shadows.clear();
    m_pieces.clear();
    m_parts.clear();
    m_flying = 0;   // the next update stops the updates
}

Fragment::Part Fragment::createPart(const Point& origin, float flightTime, float minDistance, float maxDistance) {
    Part part;
    part.start = origin;
    part.maxDistance = maxDistance;
    part.distance = minDistance + (maxDistance - minDistance) * uniform();
    // Distances 50 to 150 with a draw of 0.25 give 75 units; over 0.5 seconds that is 150 units
    // per second. Far and near pieces thus share one flight time.
    part.speed = flightTime > 0.f ? part.distance / flightTime : 0.f;
    part.angle = uniform() * 6.2831855f;
    return part;
}

float Fragment::computeSizeFragment(const Part& part, const Point& position) {
    if (!(part.distance > 0.f)) return 1.f;   // a throw of no length never leaves the ground
    double t = (position - part.start).length() / part.distance;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
    // The eighth root: shorter throws of the same burst peak a little higher.
    const double k = 1.0 + std::sqrt(std::sqrt(std::sqrt(double(part.maxDistance) / double(part.distance))));
    // With distance equal to maxDistance k is 2: a quarter of the way gives 0.25 * 2 + 1 = 1.5,
    // halfway gives 2. At t = 1 the result is exactly 1, which update relies on to notice a
    // landing.
    return static_cast<float>((0.5 - std::fabs(0.5 - t)) * k + 1.0);
}

void Fragment::onEnter() {
    Node::onEnter();
    // A burst that comes back on stage resumes where it stopped; one with nothing aloft stays
    // idle.
    if (m_flying > 0) scheduleUpdate();
}

void Fragment::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Fragment::update(float dt) {
    const float s = DesignScale;
    const Point drift = Point(10.f * s, -5.f * s).normalized();   // shadows fall down and to the right
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (!m_shadows[i]) continue;   // on the ground already
        const Part& part = m_parts[i];
        Sprite* piece = m_pieces[i].get();
        Sprite* shadow = m_shadows[i].get();

        const Point direction = Point(std::cos(part.angle), std::sin(part.angle)).normalized();
        const Point position = piece->getPosition() + direction * (part.speed * dt);
        const float size = computeSizeFragment(part, position);
        piece->setScale(size);
        shadow->setScale(size);
        // The exact comparison works because t is clamped at the end of the throw. The landing
        // step itself is not applied: the piece skids from where the previous frame left it.
        if (size != 1.f) {
            // Scale 1.5 puts the shadow 10 design units away; near the ground the gap closes.
            const float height = (size - 1.f) * 20.f * s;
            piece->setPosition(position);
            piece->setRotation(piece->getRotation() + dt);   // a slow tumble
            shadow->setPosition(position + drift * height);
        } else {
            land(i, direction);
        }
    }
    if (m_flying == 0) unscheduleUpdate();
}

void Fragment::land(size_t i, const Point& direction) {
    --m_flying;
    m_shadows[i]->removeFromParent();
    m_shadows[i] = nullptr;

    Sprite* piece = m_pieces[i].get();
    const float skid = 30.f * DesignScale;
    const float speed = m_parts[i].speed;
    const Point rest = piece->getPosition() + (speed > 0.f ? direction * skid : Point());
    // A piece falling into a tree's crown is lost in the leaves: it never lies on top of them.
    if (m_covered && (m_covered(piece->getPosition()) || m_covered(rest))) {
        piece->stopAllActions();
        piece->removeFromParent();
        return;
    }
    const float skidTime = speed > 0.f ? (skid / speed) * 2.f : 0.f;
    if (speed > 0.f) piece->runAction(MoveBy::create(skidTime, direction * skid));
    // It settles into the dirt as it comes to rest, lies a moment and fades away: the field does
    // not fill up with chips.
    piece->runAction(Sequence::create({FadeTo::create(skidTime, kSettledOpacity), DelayTime::create(kRestTime),
                                       FadeTo::create(kFadeTime, 0), RemoveSelf::create()}));
    if (Node* layer = piece->getParent()) layer->reorderChild(piece, kZPieceLanded);
    else piece->setLocalZOrder(kZPieceLanded);
}

int Fragment::getShown() const {
    int shown = 0;
    for (const auto& piece : m_pieces)
        if (piece && piece->getParent()) ++shown;
    return shown;
}
