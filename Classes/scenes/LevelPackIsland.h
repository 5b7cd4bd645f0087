#pragma once
// One island of the map: its picture, nine level markers at the points of its locations file and
// nine location masks. The mask of the level to play next pulses and a golden ring breathes under
// its marker; the masks of locked levels cover their regions and their markers are grey, still
// fires; won and open levels show the island itself. A tap on a locked marker shakes it.

#include <string>
#include <vector>

#include "scenes/LevelPack.h"
#include "support/support.h"

namespace platform {
class Sprite;
}
class MenuItemStar;

// Picture of island N (1 to 3) and the mask of its location i (1 to 9).
std::string kBuildMapTextureIsland(int n);
std::string kBuildMapTextureIslandMaks(int n, int i);

class LevelPackIsland : public LevelPack {
public:
    // Pack `packIndex` (0-based) of the map.
    static LevelPackIsland* create(MapLayer* map, int packIndex);

    void updateLocations() override;
    // The locked marker nearest the point shakes and the map shows "win the previous one first".
    bool answerLockedTap(const platform::Vec2& worldLocation) override;
    int getCurrentLevelIndex() const override;
    // Greys the island picture: 100 full colour, 0 black.
    void fade(float x) override;
    // The points of the island's locations file, in design units of the island picture with the
    // origin at its lower-left corner (times the design scale); none when the file is unreadable.
    void loadLocations(std::vector<Point>& points) const;

    int getPackIndex() const { return m_packIndex; }
    platform::Sprite* getIsland() const { return m_island; }
    MenuItemStar* getCurrentMarker() const { return m_currentMarker; }
    // The ring under the level to play next (hidden when every level of the island is won).
    platform::Node* getOpenRing() const { return m_openRing; }
    const std::vector<MenuItemStar*>& getMarkers() const { return m_markers; }
    const std::vector<platform::Sprite*>& getMasks() const { return m_masks; }

protected:
    LevelPackIsland(MapLayer* map, int packIndex);
    bool init() override;

private:
    int m_packIndex;
    platform::Sprite* m_island = nullptr;            // children
    MenuItemStar* m_currentMarker = nullptr;
    platform::Node* m_openRing = nullptr;            // a child
    std::vector<MenuItemStar*> m_markers;            // in location order
    std::vector<platform::Sprite*> m_masks;
};
