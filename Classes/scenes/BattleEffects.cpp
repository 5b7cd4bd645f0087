/*
 * Creates short-lived nodes for the battle field and leaves their removal to their own actions, so
 * callers need not keep track of them. Two effects differ: debris bursts are kept in the caller's
 * list, which limits their number, and scorch spots are drawn into the ground texture and leave no
 * node behind. The money and crystal effects also play a sound and refresh the score panel, even
 * when their icon could not be made. The class holds no state; random choices come from
 * Random::looks().
 */
#include "scenes/BattleEffects.h"
#include "support/Random.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Actions.h"
#include "scenes/CartridgeIcon.h"
#include "scenes/Fragment.h"
#include "scenes/GameGS.h"
#include "scenes/Icon.h"
#include "scenes/ScoresNode.h"
#include "support/AudioEngine.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

// A fresh uniform value in [0, 1).
float uniform() { return Random::looks().fraction(); }

}  // namespace

void BattleEffects::createExplosion(Node* objectLayer, const Point& point) {
    const int k = static_cast<int>(Random::looks().next() % 3);
    // k runs from 0 to 2 but the picture names count from 1, so k = 2 asks for "3_". That third
    // set is the short one, with 9 in place of 19.
    Animation* animation = ImageManager::createAnimation(kPlistExplosions + intToStr(k + 1) + "_", 0, k < 2 ? 19 : 9,
                                                         ".png", 0.5f);
    if (!animation) return;
    Sprite* explosion = Sprite::create();
    explosion->setPosition(point);
    explosion->runAction(Sequence::create({Animate::create(animation), RemoveSelf::create()}));
    objectLayer->addChild(explosion, kZExplosion);
}

void BattleEffects::createFragments(std::list<Node*>& fragments, Node* objectLayer, const Point& point) {
    // The layer outlives its bursts: they are its children.
    Fragment* burst = Fragment::create(point, 10, 0.9f, 50.f, 200.f,
                                       [objectLayer](const Point& p) { return underTreeCrown(objectLayer, p); });
    fragments.push_back(burst);
    // One removal is enough because a call adds one burst: with 20 in the list the new one makes
    // 21, and dropping the front brings it back to 20.
    if (fragments.size() > kMaxFragments) {
        Node* oldest = fragments.front();
        fragments.pop_front();
        // The pieces are cleared while the burst is still in place, before it leaves its parent.
        if (auto* debris = dynamic_cast<Fragment*>(oldest)) debris->removePieces();
        oldest->removeFromParent();
    }
    objectLayer->addChild(burst, kZFragments);
}

bool BattleEffects::underTreeCrown(const Node* objectLayer, const Point& point) {
    const Node* trees = objectLayer ? objectLayer->getChildByTag(GameGS::kTagTreeLayer) : nullptr;
    if (!trees) return false;
    for (const Node* tree : trees->getChildren())
        for (const Node* crown : tree->getChildren()) {
            // A crown picture is round: the disc inside its box, where the leaves are thick.
            const Rect box = crown->getBoundingBox();
            // The crown's box is in the tree's coordinates, so it is scaled and shifted into the
            // layer's: a tree at (100, 200) with scale 2 and a box centre of (10, 20) gives (120,
            // 240). A rotation of the tree is not taken into account.
            const Point centre = tree->getPosition() + Point(box.getMidX(), box.getMidY()) * tree->getScale();
            // A box of 40 by 60 on a tree of scale 2 gives 0.45 * 40 * 2 = 36; the shorter side
            // keeps the disc inside the box.
            const float radius = 0.45f * std::min(box.size.width, box.size.height) * tree->getScale();
            if ((point - centre).length() < radius) return true;
        }
    return false;
}

void BattleEffects::createExplosionSpot(RenderTexture* ground, const Point& point) {
    const int k = static_cast<int>(Random::looks().next() % 3);
    Sprite* spot = ImageManager::sprite(kPlistExplosions + "spot" + intToStr(k) + ".png");
    spot->setOpacity(64);
    // Maps [0, 1) to an offset from -10 up to 10: 0.75 gives 5.
    const float dx = (2.f * uniform() - 1.f) * 10.f;
    const float dy = (2.f * uniform() - 1.f) * 10.f;
    spot->setPosition(point + Point(dx, dy));
    if (!ground) return;
    // The sprite is drawn once into the texture and not added to a layer, so the number of spots
    // does not add to the nodes drawn per frame.
    ground->begin();
    ground->visitNode(spot);
    ground->end();
}

void BattleEffects::createCloud(Node* objectLayer, const Point& point) {
    if (Random::looks().next() % 2 != 0) return;
    Sprite* cloud = ImageManager::sprite(kPlistExplosions + "cloud_" + intToStr(static_cast<int>(Random::looks().next() % 2)) + ".png");
    cloud->setPosition(point);
    cloud->setScale(0.f);
    cloud->setOpacity(128);
    cloud->runAction(Sequence::create({
        EaseBackOut::create(ScaleTo::create(0.2f, 1.f)),
        DelayTime::create(0.3f),
        ScaleTo::create(0.2f, 5.f),
        RemoveSelf::create(),
    }));
    // Runs beside the scaling with the same steps, 0.2 + 0.3 + 0.2 s, so the cloud reaches opacity
    // 0 just as the other sequence removes it. Change the times in both together.
    cloud->runAction(Sequence::create({FadeTo::create(0.2f, 64), DelayTime::create(0.3f), FadeTo::create(0.2f, 0)}));
    objectLayer->addChild(cloud, kZExplosion);
}

void BattleEffects::createAddMoneyNode(Node* objectLayer, ScoresNode* scores, unsigned amount, const Point& point) {
    if (Icon* icon = Icon::create(kPlistInterface + "money.png", "")) {
        icon->setIntegerValue(amount);
        icon->setPosition(point);
        objectLayer->addChild(icon, kZMoney);
        // The removal is handed over as the action that follows the effect, so the icon leaves the
        // layer by itself.
        icon->createAndRunDisappearanceEffect(0.5f, RemoveSelf::create());
    }
    AudioEngine::shared()->playEffect(kSoundGameMoneyAdd);
    if (scores) scores->updateScores();
}

void BattleEffects::createSubMoneyNode(ScoresNode* scores, unsigned, const Point&) {
    if (scores) scores->updateScores();
}

void BattleEffects::createAddCrystalNode(Node* objectLayer, ScoresNode* scores, unsigned, const Point& point) {
    CartridgeIcon* icon = CartridgeIcon::create(3);
    if (icon) {
        icon->setPosition(point);
        icon->runOnce();
        objectLayer->addChild(icon, kZCrystal);
        // Up 30 in 0.15 s, then down 40 with a bounce in 0.6 s: the icon comes to rest 10 below
        // its start. The sideways move runs at the same time for the same 0.75 s, so both end
        // together, 60 to the right.
        icon->runAction(Sequence::create({
            MoveBy::create(0.15f, Vec2(0.f, 30.f)),
            EaseBounceOut::create(MoveBy::create(0.6f, Vec2(0.f, -40.f))),
        }));
        icon->runAction(MoveBy::create(0.75f, Vec2(60.f, 0.f)));
        // The wait counts from the start of the hop, so the icon lies still for about 2.25 s
        // before its 1 s fade.
        icon->runAction(Sequence::create({DelayTime::create(3.f), FadeOut::create(1.f), RemoveSelf::create()}));
    }
    AudioEngine::shared()->playEffect(kSoundGameCrystalAdd);
    if (scores) scores->updateScores();
}
