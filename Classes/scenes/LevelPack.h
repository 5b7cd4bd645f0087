#pragma once
// One pack of level markers on the map's strip. The pack is a menu, but the map owns the touches:
// a pack sees a touch begin (the marker under the finger lights up) and never claims it; the map
// hands it the moves, the end (a tap fires the marker) or a cancel when the finger drags the strip.

#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Menu.h"

class MapLayer;

class LevelPack : public platform::Menu {
public:
    // Starts the level of the tapped marker (its tag).
    virtual void selectLevel(platform::MenuItem* item);
    // Opens, closes and decorates the markers from the stored progress.
    virtual void updateLocations() = 0;
    // The newest open level of the pack, -1 when none is open.
    virtual int getCurrentLevelIndex() const = 0;
    // A tap that no open marker took: a locked marker under it (within its hit area) answers and
    // the map says why. Whether one did.
    virtual bool answerLockedTap(const platform::Vec2& worldLocation) { return false; }
    // Brightness of the pack's picture, 0 to 100 (the pack in the middle is the brightest).
    virtual void fade(float x) {}

    MapLayer* getMap() const { return m_map; }

    // The map's touches, handed on.
    void touchMoved(platform::Touch* touch) { onTouchMoved(touch); }
    void touchEnded(platform::Touch* touch) { onTouchEnded(touch); }
    void touchCancelled(platform::Touch* touch) { onTouchCancelled(touch); }

protected:
    explicit LevelPack(MapLayer* map);
    bool init() override;

    MapLayer* m_map;   // the owner; never null
};
