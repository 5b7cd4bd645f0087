#pragma once
// The island look of the level map: the sea background and its frame, the grid, one island per
// pack, and the emblem of the island in the middle with its name, beside the map's description.

#include "scenes/MapLayer.h"

namespace platform {
class LabelBMFont;
class Scene;
class Sprite;
}  // namespace platform

class MapLayerIslands : public MapLayer {
public:
    // A new scene holding a new island map.
    static platform::Scene* scene();
    static MapLayerIslands* create();

    // The emblem shows the island's picture and name.
    void event_packDidEnabled(int index) override;
    void design() override;
    void createBG() override;
    void createFrame() override;
    LevelPack* buildLevelPack(int index) override;

    platform::Sprite* getEmblem() const { return m_emblem; }
    platform::LabelBMFont* getEmblemLabel() const { return m_emblemLabel; }
    platform::LabelBMFont* getDescription() const { return m_description; }

protected:
    MapLayerIslands() = default;
    bool init() override;

private:
    platform::Sprite* m_emblem = nullptr;            // children
    platform::LabelBMFont* m_emblemLabel = nullptr;  // child of the emblem
    platform::LabelBMFont* m_description = nullptr;
};
