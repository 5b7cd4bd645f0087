#pragma once
// Screens tested as a headless run plays them: frames stepped but not drawn, the game's sheets
// loaded, the game's random numbers seeded; and the director and file search left clean after.

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "scenes/MainGS.h"
#include "support/Random.h"

namespace support_test {

inline void startUndrawnScreen() {
    platform::Director::getInstance()->setDrawEnabled(false);
    MainGS::loadSheets();
    Random::setSeed(5);
}

inline void endUndrawnScreen() {
    platform::Director::getInstance()->reset();
    platform::Director::getInstance()->setDrawEnabled(true);
    platform::FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace support_test
