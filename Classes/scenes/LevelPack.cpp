#include "scenes/LevelPack.h"

#include "scenes/MapLayer.h"
#include "support/support.h"

using namespace platform;

LevelPack::LevelPack(MapLayer* map) : m_map(map) { ML_ASSERT(m_map); }

bool LevelPack::init() {
    if (!Menu::init()) return false;
    // The marker under the finger is selected, but the touch stays the map's.
    getTouchListener()->onTouchBegan = [this](Touch* touch) {
        onTouchBegan(touch);
        return false;
    };
    return true;
}

void LevelPack::selectLevel(MenuItem* item) {
    if (item) m_map->startLevel(item->getTag());
}
