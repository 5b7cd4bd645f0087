#pragma once
// The base of every tower on the battle map: a unit standing on a tower place that owns the shot
// effects of its level, picks a creep in range, turns towards it and fires once it faces it within
// 10 degrees, turns idly when nothing comes, shows its range circle on request, and climbs levels
// for money.
//
// Its numbers come from the kind's tower file (path from the tower catalogue): the document
// element carries `name` and `maxlevel`, and one element "level<L>" per level holds
//   delayoneshoot, radiusdamage, anglevelocity, damagerate,
//   iscanshootbynormaltarget, iscanshootbyflytarget   (each a child with a `value` attribute)
//   effects                                            (the shot effects, mlEffect::load)
// plus whatever the kind reads in its own loadLevelNode. The garage's upgrade level of the kind
// raises range, positive damage and fireRate each time a level is loaded.
//
// Writing a kind:
// * init(imageDir, iniDir): build what the kind needs before the first level, then call
//   mlTower::init last (it reads the file and calls load(1) through the virtual).
// * load(level): call mlTower::load first (the level's values, then loadLevelNode), then rebuild
//   the looks; pop new parts in with appearanceTowerPart.
// * loadLevelNode(level): call mlTower::loadLevelNode first, then read the kind's own children.
// * start(): call mlTower::start (range circle into the scene, first shot one delay away).
// * shoot(): called on the base cadence when the tower faces its target; a kind that fires some
//   other way leaves it empty.
// * onRemoveFromParent(): take the kind's own parts out of the scene and call mlTower's.
// * on_change_target(old, new): told before setTarget changes the target.

#include <string>
#include <vector>

#include "game/mlObject.h"
#include "support/BattleCommand.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"

namespace pugi {
class xml_node;
}

class GameBoard;
class mlCreep;

// The pop-in of a tower part: from scale 0 to 1 in 0.2 s with a back-out easing.
void appearanceTowerPart(platform::Node* node);

class mlTower : public mlObject {
public:
    // Depth of the range circle in the battle scene.
    static constexpr int kZRadar = 99999;
    // Depth of the rank ring on the ground under a veteran tower, below every carriage (19).
    static constexpr int kZRankMark = 18;
    // A target counts as faced within this many degrees.
    static constexpr float kAimTolerance = 10.f;
    // Seconds without a target before the idle turn: the tower turns to watch where the next
    // creep will come into its range.
    static constexpr float kIdleTurnTime = 5.f;
    // Side of the square a tap selects the tower by, design units before scaling.
    static constexpr float kTouchSize = 100.f;

    ~mlTower() override;

    // Shared part: size 100 × 100 about the centre, the directories kept, the tower file's
    // maxlevel and name read, level 1 loaded. True.
    virtual bool init(const std::string& imageDir, const std::string& iniDir);
    // Shared part: takes the range circle out of the scene; a second call does nothing.
    virtual void onRemoveFromParent();
    // Shared part: the level's values from the tower file, then loadLevelNode.
    virtual void load(unsigned level);
    // Shared part: the shot effects, then the garage bonus.
    virtual void loadLevelNode(const pugi::xml_node& level);
    // Every kind provides it and calls this shared part.
    virtual void start() = 0;
    // Spins the range circle and opens or closes it as the draw-radius flag says.
    virtual void updateRadar(float dt);
    virtual void shoot() = 0;
    // Keeps the target while it stays in range, otherwise takes the first creep in range.
    virtual void updateTarget();
    virtual void on_change_target(mlCreep* oldTarget, mlCreep* newTarget) {}

    virtual const std::string& getImageDirectory() const { return m_imageDirectory; }
    virtual const std::string& getIniFile() const { return m_iniFile; }
    virtual bool getIsActive() const { return m_isActive; }
    virtual void setIsActive(bool active) { m_isActive = active; }
    virtual mlCreep* getTarget() const { return m_target; }
    // Tells on_change_target first when the target changes.
    virtual void setTarget(mlCreep* target);
    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int level) { m_level = level; }
    virtual int getMaxLevel() const { return m_maxLevel; }
    virtual void setMaxLevel(int level) { m_maxLevel = level; }
    virtual float getDamageRate() const { return m_damageRate; }
    virtual void setDamageRate(float rate) { m_damageRate = rate; }
    virtual float getDelayOneShoot() const { return m_delayOneShoot; }
    virtual void setDelayOneShoot(float delay) { m_delayOneShoot = delay; }
    virtual float getTimeNothing() const { return m_timeNothing; }

    // One frame: range circle; while active: unit update (turning), target, aim, the shot cadence
    // and the idle turn.
    void update(float dt) override;

    // Raises the tower one level when the player can pay; `cost` is the price asked (0 at the top
    // level). Pays, shows the amount and loads the next level.
    bool upgrade(unsigned& cost);
    // How the tower chooses among the creeps in range: `first` is the kind's own rule, the others
    // pick the creep furthest back in the list (the last to come), the one with the most health
    // left, or the one nearest the tower, anew every frame.
    TargetMode getTargetMode() const { return m_targetMode; }
    void setTargetMode(TargetMode mode) { m_targetMode = mode; }
    // False for a kind that strikes everything in range at once: it has nothing to choose.
    virtual bool picksTargets() const { return true; }
    // How often the tower's shots have hit so far (every blow its shots, beams or blasts dealt).
    unsigned getHits() const { return m_hits; }
    void countHit() { ++m_hits; }

    // Degrees between the tower's facing and the direction to `object`, never negative.
    float getAngleToTarget(const mlObject* object) const;

    platform::Sprite* getRadar() const { return m_radar.get(); }
    // The ring under the tower from level 3 (rank3.png) and at level 5 (rank5.png), or null.
    platform::Sprite* getRankMark() const { return m_rankMark.get(); }

protected:
    using mlObject::init;   // the base's init() too, not hidden by the one above
    mlTower();

    // The frame name prefix of the kind's pictures: the tower sheet and the image directory.
    std::string framePrefix() const;
    // The board, or null without a battle scene.
    static GameBoard* board();
    // A list for target queries that keeps its storage between frames.
    std::vector<mlCreep*>& candidates() { return m_candidates; }
    // The creep of `list` (creeps in range, in list order) that a mode other than `first` asks
    // for; null for an empty list. Ties go to the earlier creep.
    mlCreep* pickByMode(const std::vector<mlCreep*>& list) const;

private:
    // Where a creep first comes into range along the routes of the kinds this tower shoots, the
    // soonest along its route of them; false when no route passes within range.
    bool findWatchPoint(Point& entry) const;
    // Puts down the rank ring of the current level (or takes it away below level 3).
    void showRank();
    void removeRank();

    std::string m_imageDirectory;
    std::string m_iniFile;
    bool m_isActive = true;
    mlCreep* m_target = nullptr;
    int m_level = 1;
    int m_maxLevel = 1;
    TargetMode m_targetMode = TargetMode::first;
    unsigned m_hits = 0;
    float m_damageRate = 1.f;
    float m_delayOneShoot = 0.f;
    float m_leftTimeToShoot = 0.f;
    float m_timeNothing = 0.f;
    platform::RefPtr<platform::Sprite> m_radar;
    platform::RefPtr<platform::Sprite> m_rankMark;
    // Reused for the target queries, so that looking for a target allocates nothing per frame.
    std::vector<mlCreep*> m_candidates;
};
