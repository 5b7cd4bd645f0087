#pragma once
// What the battle field shows where a creep dies or pays: explosions, debris bursts, scorch spots
// painted into the ground, dust clouds, and the floating money and crystal amounts. The battle
// scene's effect operations are these, given the scene's object layer, ground canvas, list of live
// debris bursts and score panel.

#include <list>

#include "platform/Node.h"
#include "platform/RenderTexture.h"
#include "support/support.h"

class ScoresNode;

class BattleEffects {
public:
    // Live debris bursts beyond this many take their oldest off the field.
    static constexpr size_t kMaxFragments = 20;

    // Depths in the object layer.
    static constexpr int kZFragments = 0;
    static constexpr int kZMoney = 9999;
    static constexpr int kZExplosion = 99998;
    static constexpr int kZCrystal = 100000;

    // One of the three explosion animations at full strength, played once (0.5 s). Nothing when
    // the animation cannot be built.
    static void createExplosion(platform::Node* objectLayer, const Point& point);
    // A new debris burst, appended to `fragments` (oldest first) and added to the object layer; when
    // that makes more than 20, the oldest is taken off the field. Its pieces fade away a few
    // seconds after they land, and a piece that would land under a tree's crown is gone at once.
    static void createFragments(std::list<platform::Node*>& fragments, platform::Node* objectLayer, const Point& point);
    // Whether the point of the object layer lies under the crown of one of its trees (the round
    // middle of each crown picture of the battle scene's tree layer).
    static bool underTreeCrown(const platform::Node* objectLayer, const Point& point);
    // A faint scorch spot near the point, painted into the ground for good.
    static void createExplosionSpot(platform::RenderTexture* ground, const Point& point);
    // Every other time: a dust cloud that pops up, swells and fades (0.7 s).
    static void createCloud(platform::Node* objectLayer, const Point& point);

    // The earned amount floats up from the point and fades; the coin sound; the panel refreshes.
    static void createAddMoneyNode(platform::Node* objectLayer, ScoresNode* scores, unsigned amount, const Point& point);
    // Money spent shows only on the panel.
    static void createSubMoneyNode(ScoresNode* scores, unsigned amount, const Point& point);
    // Three cartridges hop out of the point, drift right and fade (4 s); the crystal sound; the
    // panel refreshes. The amount is not shown.
    static void createAddCrystalNode(platform::Node* objectLayer, ScoresNode* scores, unsigned amount, const Point& point);
};
