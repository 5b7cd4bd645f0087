/*
 * Builds one island from its sheets and locations file, then redraws its state from the saved
 * progress. init makes the children once: marker i and mask i belong to the same location, and the
 * marker's tag holds the zero-based level number that the other methods work with. updateLocations
 * turns the count of passed levels into open, next and locked looks, and picks the marker that
 * getCurrentLevelIndex reports. It has to run before that index means anything, and again whenever
 * progress may have changed.
 */
#include "scenes/LevelPackIsland.h"

#include <pugixml.hpp>

#include "platform/Actions.h"
#include "platform/DrawNode.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"
#include "scenes/MapLayer.h"
#include "scenes/MenuItemStar.h"
#include "support/AudioEngine.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Drawing order from the bottom: island, masks, ring, markers. A locked region's mask thus covers
// the picture but not the marker standing on it.
constexpr int kZMask = 0;
constexpr int kZIsland = -1;
constexpr int kZRing = 1;
constexpr int kZMarker = 2;
constexpr int kShakeActionTag = 0x5a4b;
constexpr uint8_t kMaskNextOpacity = 128;
constexpr uint8_t kMaskLockedOpacity = 255;

// The picture of a sheet frame or a file, or null when there is neither.
Sprite* picture(const std::string& name) {
    // A sheet frame wins over a file of the same name.
    if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(name)) return Sprite::createWithSpriteFrame(frame);
    return FileUtils::getInstance()->isFileExist(name) ? Sprite::create(name) : nullptr;
}

// The mask of the level to play next breathes between faint and strong.
Action* maskPulse() {
    // FadeTo aims at absolute opacities, so the pulse swings between 50 and 200 whatever the
    // mask's opacity was at the start.
    return RepeatForever::create(Sequence::create({EaseInOut::create(FadeTo::create(0.7f, 50), 2.f),
                                                  EaseInOut::create(FadeTo::create(0.7f, 200), 2.f)}));
}

// A golden ring that breathes: the open location's mark.
Node* openRing() {
    const float s = DesignScale;
    DrawNode* ring = DrawNode::create();
    ring->drawSolidCircle(Vec2(0.f, 0.f), 40.f * s, Color4F(1.f, 0.85f, 0.3f, 0.25f), 40);
    ring->drawCircle(Vec2(0.f, 0.f), 40.f * s, Color4F(1.f, 0.85f, 0.3f, 1.f), 5.f * s, 40);
    // The scale swings between 1.15 and 0.9, so the 40-unit radius breathes between 46 and 36
    // units.
    ring->runAction(RepeatForever::create(Sequence::create({EaseInOut::create(ScaleTo::create(0.7f, 1.15f), 2.f),
                                                           EaseInOut::create(ScaleTo::create(0.7f, 0.9f), 2.f)})));
    return ring;
}

// A quick no-shake of the head, back to upright however often it is started.
Action* shake() {
    // The angles are absolute, not added up: a shake cut off halfway and started again still ends
    // at 0 degrees, after 0.38 seconds.
    Action* action = Sequence::create({RotateTo::create(0.05f, 14.f), RotateTo::create(0.1f, -14.f),
                                       RotateTo::create(0.1f, 9.f), RotateTo::create(0.08f, -5.f),
                                       RotateTo::create(0.05f, 0.f)});
    action->setTag(kShakeActionTag);
    return action;
}

}  // namespace

// Sheet path and frame name joined by "::". Island 2 gives
// "plist/islands/island_2.plist::island2.png"; its masks are in a second sheet whose name has no
// underscore.
std::string kBuildMapTextureIsland(int n) {
    return "plist/islands/island_" + intToStr(n) + ".plist::island" + intToStr(n) + ".png";
}

std::string kBuildMapTextureIslandMaks(int n, int i) {
    return "plist/islands/island" + intToStr(n) + ".plist::island" + intToStr(n) + "_mask" + intToStr(i) + ".png";
}

LevelPackIsland::LevelPackIsland(MapLayer* map, int packIndex) : LevelPack(map), m_packIndex(packIndex) {}

LevelPackIsland* LevelPackIsland::create(MapLayer* map, int packIndex) {
    auto* pack = new LevelPackIsland(map, packIndex);
    return createAutoreleased(pack, pack->init());
}

bool LevelPackIsland::init() {
    if (!LevelPack::init()) return false;
    // Packs count from 0, the island files from 1.
    const int n = m_packIndex + 1;

    m_island = picture(kBuildMapTextureIsland(n));
    ML_ASSERT(m_island);
    addChild(m_island, kZIsland);
    const Size island = m_island->getContentSize();

    std::vector<Point> locations;
    loadLocations(locations);
    // An unreadable locations file leaves the list empty and fails here; the loop below needs one
    // point for each level.
    ML_ASSERT(locations.size() == size_t(kLevelsPerIsland));

    for (size_t i = 0; i < size_t(kLevelsPerIsland); ++i) {
        // Levels run on across the islands: with nine to an island, the first marker of pack 1 is
        // level 9.
        const int level = int(i) + m_packIndex * kLevelsPerIsland;
        MenuItemStar* item = MenuItemStar::create([this](MenuItem* sender) { selectLevel(sender); });
        ML_ASSERT(item);
        ML_ASSERT(i < locations.size());
        // The file measures from the picture's lower-left corner, the pack from the picture's
        // middle, so a point at half the width and height lands on (0, 0).
        item->setPosition(locations[i] - Point(island.width / 2.f, island.height / 2.f));
        // The name counts from 1, the tag set below from 0.
        item->setName("location " + intToStr(level + 1));
        addChild(item, kZMarker, level);
        m_markers.push_back(item);

        Sprite* mask = picture(kBuildMapTextureIslandMaks(n, int(i) + 1));
        ML_ASSERT(mask);
        addChild(mask, kZMask);
        m_masks.push_back(mask);
    }
    m_openRing = openRing();
    m_openRing->setVisible(false);
    addChild(m_openRing, kZRing);
    return true;
}

void LevelPackIsland::loadLocations(std::vector<Point>& points) const {
    points.clear();
    const std::string path = kPathMap2_xmlLocations_prefix + intToStr(m_packIndex + 1) + ".xml";
    std::string text;
    if (!FileUtils::getInstance()->getStringFromFile(path, text)) return;
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return;
    for (pugi::xml_node location : doc.child("locations").children("location"))
        points.push_back(strToPoint(location.attribute("point").as_string()) * DesignScale);
}

void LevelPackIsland::updateLocations() {
    // As levels count from 0, the number passed is also the index of the next one. With 12 passed,
    // levels 9 to 11 of pack 1 are won, 12 is open and 13 to 17 are locked.
    const int passed = UserData::level_getCountPassed();
    m_currentMarker = nullptr;
    for (size_t i = 0; i < m_markers.size(); ++i) {
        MenuItemStar* marker = m_markers[i];
        const int level = marker->getTag();
        const bool open = level <= passed;
        // Markers are in rising level order, so the last open one stays: the next level, the last
        // level of a finished island, or null on an island not reached yet.
        if (open) m_currentMarker = marker;
        marker->setEnabled(open);
        // A hand-edited settings file is no reason to stop the map.
        int stars = UserData::level_getScoresByIndex(level);
        marker->setStarsCount(stars < 0 ? 0 : stars > 3 ? 3 : stars);
        marker->setVeteran(UserData::level_getVeteranStars(level) > 0);

        Sprite* mask = m_masks[i];
        mask->setVisible(level >= passed);
        mask->setOpacity(level == passed ? kMaskNextOpacity : kMaskLockedOpacity);
        // Stops the pulse of an earlier call, which would otherwise go on changing the opacity
        // just set or run alongside a new one.
        mask->stopAllActions();
        if (level == passed) mask->runAction(maskPulse());
        if (level == passed) m_openRing->setPosition(marker->getPosition());
    }
    // On a finished island the current marker is a won level, so its tag differs from the count
    // and the ring is hidden.
    m_openRing->setVisible(m_currentMarker && m_currentMarker->getTag() == passed);
}

bool LevelPackIsland::answerLockedTap(const Vec2& worldLocation) {
    MenuItemStar* nearest = nullptr;
    float best = 0.f;
    for (MenuItemStar* marker : m_markers) {
        if (marker->isEnabled() || !marker->isVisible()) continue;
        const Rect hit = Menu::hitRect(marker);
        if (!hit.containsPoint(worldLocation)) continue;
        // Where hit areas overlap, the marker whose middle is closest answers; on a tie the
        // earlier one keeps it.
        const float d = worldLocation.distance(Vec2(hit.getMidX(), hit.getMidY()));
        if (!nearest || d < best) {
            nearest = marker;
            best = d;
        }
    }
    if (!nearest) return false;
    // Ends a shake still under way, so that two do not turn the marker at once.
    nearest->stopActionByTag(kShakeActionTag);
    nearest->runAction(shake());
    AudioEngine::shared()->playEffect(kSoundGameTowerBuyCancel, false);
    m_map->showNote(text(kTextLocationLocked));
    return true;
}

// -1 means that no level here is open; the map then greys its "Game" button.
int LevelPackIsland::getCurrentLevelIndex() const { return m_currentMarker ? m_currentMarker->getTag() : -1; }

void LevelPackIsland::fade(float x) {
    // Clamped before the cast, because a float outside 0 to 255 has no defined value as a uint8_t.
    // An x of 21.6 gives a grey of 55.
    const float g = x / 100.f * 255.f;
    const uint8_t grey = static_cast<uint8_t>(g < 0.f ? 0.f : g > 255.f ? 255.f : g);
    m_island->setColor(Color3B(grey, grey, grey));
}
