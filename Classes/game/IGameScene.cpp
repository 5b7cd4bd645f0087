/*
 * Keeps the current scene in one global, non-owning pointer.
 */
#include "game/IGameScene.h"

namespace {
IGameScene* g_scene = nullptr;
}

IGameScene* IGameScene::getInstance() { return g_scene; }

void IGameScene::registerInstance(IGameScene* scene) {
    ML_ASSERT(g_scene == nullptr || g_scene == scene);
    g_scene = scene;
}

void IGameScene::unregisterInstance(IGameScene* scene) {
    // Unregistering a scene other than the current one changes nothing.
    if (g_scene == scene) g_scene = nullptr;
}
