/*
 * Supplies the pictures and placing for the strip-and-touch logic inherited from MapLayer.
 * Initialisation builds the grid, emblem and description first and then hands over to the base
 * class. The remaining overrides are hooks for the background, the frame, the packs, the change of
 * current pack and the final layout. Positions are written in design units and multiplied by
 * DesignScale, except the centred pictures, which use the design size helpers.
 */
#include "scenes/MapLayerIslands.h"

#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "scenes/GameMenu.h"
#include "scenes/LevelPackIsland.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

constexpr uint8_t kGridOpacity = 192;
// The width of the description in the panel on the right, at full size.
constexpr float kDescriptionWidth = 280.f;

// Country pictures are numbered from 1, while pack indices start at 0, so callers add one.
std::string countryFrame(int number) {
    return kPlistMapscene + kPathMap2_country_prefix + intToStr(number) + kPathMap2_country_postfix;
}

}  // namespace

Scene* MapLayerIslands::scene() {
    Scene* scene = Scene::create();
    // If the map fails to initialise, the scene is still returned, just without a map in it.
    if (MapLayerIslands* map = create()) scene->addChild(map);
    return scene;
}

MapLayerIslands* MapLayerIslands::create() {
    auto* map = new MapLayerIslands();
    return createAutoreleased(map, map->init());
}

bool MapLayerIslands::init() {
    const float s = DesignScale;
    Sprite* grid = ImageManager::sprite(kPathMap2_grid);
    grid->setPosition(kFieldCentre * s);
    grid->setOpacity(kGridOpacity);
    addChild(grid, 1);

    // Starts with the picture of pack 0; the name stays empty until event_packDidEnabled() sets
    // both.
    m_emblem = ImageManager::sprite(countryFrame(1));
    m_emblem->setAnchorPoint(Vec2(1.f, 1.f));
    m_emblem->setPosition(1000.f * s, 650.f * s);
    addChild(m_emblem, 2);
    m_emblemLabel = LabelBMFont::create("", kFontInfoTable);
    m_emblemLabel->setPosition(76.f * s, 32.f * s);
    // Within the name plate of the picture, as far as the readable size allows.
    m_emblemLabel->setFitWidth(132.f * s);
    m_emblem->addChild(m_emblemLabel, 1);

    // Inside the panel on the right with a margin to its border; a word too long for the line is
    // set smaller rather than across it.
    m_description = LabelBMFont::create(Language::shared()->string(kTextMapDesc), kFontArial,
                                        kDescriptionWidth * s, TextAlignment::Center);
    m_description->setFitWidth(kDescriptionWidth * s);
    // Anchored at the top middle, so longer text grows downwards from y 690.
    m_description->setAnchorPoint(Vec2(0.5f, 1.f));
    m_description->setPosition(1200.f * s, 690.f * s);
    m_description->setScaleY(0.95f);
    addChild(m_description, 999);

    return MapLayer::init();
}

void MapLayerIslands::createBG() {
    Sprite* bg = ImageManager::sprite(kPathMap2_bg);
    bg->setPosition(designWidth() / 2.f, designHeight() / 2.f);
    addChild(bg, -1);
}

void MapLayerIslands::createFrame() {
    Sprite* frame = ImageManager::sprite(kPathMap2_frame);
    frame->setPosition(designWidth() / 2.f, designHeight() / 2.f);
    frame->setOpacity(255);
    addChild(frame, 1);
}

LevelPack* MapLayerIslands::buildLevelPack(int index) { return LevelPackIsland::create(this, index); }

// For index 2 the name comes from the text key ending in 2 and the picture from country 3. Without
// such a frame the previous picture stays, though the name has changed.
void MapLayerIslands::event_packDidEnabled(int index) {
    if (m_emblemLabel) m_emblemLabel->setString(Language::shared()->string(kTextIsland + intToStr(index)));
    if (m_emblem)
        if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(countryFrame(index + 1))) m_emblem->setSpriteFrame(frame);
}

void MapLayerIslands::design() {
    const float s = DesignScale;
    GameMenu* menu = getGameMenu();
    // This shift is relative to the menu's present position, so a second call would move it again;
    // the placings below are absolute.
    menu->setPosition(menu->getPosition() + Vec2(-40.f * s, 30.f * s));
    getTitle()->setPosition(150.f * s, 720.5f * s);
    getLeftArrow()->setPosition(340.5f * s, 720.5f * s);
    getRightArrow()->setPosition(440.5f * s, 720.5f * s);
}
