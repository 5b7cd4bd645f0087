/*
 * Holds the one maker that the whole program shares; a later setMaker() replaces it.
 */
#include "game/ITutorialManager.h"

namespace {
ITutorialManager::Maker g_maker = nullptr;
}

void ITutorialManager::setMaker(Maker maker) { g_maker = maker; }

std::unique_ptr<ITutorialManager> ITutorialManager::make() { return g_maker ? g_maker() : nullptr; }
