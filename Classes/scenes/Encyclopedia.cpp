/*
 * Shows creeps and towers as a grid of tappable pictures and opens a card with details over them.
 * Setup builds one menu entry for each creep kind and each tower of the build menu; a tap leads to
 * openCreep or openTower, and both hand their finished card to showCard. Tower texts are worked
 * out from the tower's XML file when the card is opened. The card pointer is the shared state:
 * while it is set, taps open no second card and the back key goes to the card, until cardClosed
 * clears it.
 */
#include "scenes/Encyclopedia.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <pugixml.hpp>

#include "game/mlTowersInfo.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "scenes/CreepCard.h"
#include "scenes/GameMenu.h"
#include "scenes/TowerInfo.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Full-size layout: five creeps a row across the screen left of the back button, the towers in a
// row below them over the same width, the title over the middle.
constexpr int kPerRow = 5;
// Columns run from x 152 to 1112 (152 + 4 * 240); three rows stand at y 615, 455 and 295, above
// the tower row at 95.
constexpr float kColumnStep = 240.f, kRowStep = 160.f;
const Point kFirstCreep(152.f, 615.f);
constexpr float kTowerRowY = 95.f, kTowerStep = 176.f, kFirstTowerX = 152.f;
// The centre of the third of the five columns.
constexpr float kMiddleX = 152.f + 2 * kColumnStep;
// A name hangs under its picture; one too long for its column at the readable size takes a
// second line, which the row below leaves room for.
constexpr float kNameTop = 50.f, kNameMargin = 16.f;
// Each creep grown (up to 2.5 times) or shrunk to fill a square of its cell, whatever its size.
constexpr float kCreepBox = 96.f, kCreepMaxScale = 2.5f, kTowerScale = 0.8f;
// The shade lies over the entries but under the card; the title and the back menu are drawn above
// both.
constexpr int kZEntries = 1, kZDimmer = 5, kZCard = 6, kZControls = 7;
constexpr uint8_t kDimmerOpacity = 168;
const Point kCardCentre(512.f, 384.f);
// The levels' lines on a tower card, right of its picture.
const Point kLevelsTopLeft(-60.f, 140.f);
constexpr float kLevelsWidth = 370.f;

// Whole values and those from 10 up lose their decimals, others keep one: 3 reads 3, 12.4 reads
// 12, 1.43 reads 1.4.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, value >= 10.f || value == std::floor(value) ? "%.0f" : "%.1f", double(value));
    return buffer;
}

// Puts the value in place of the first placeholder in the text; a text without one comes back
// unchanged.
std::string withValue(const std::string& key, const std::string& value) {
    std::string line = text(key);
    const size_t at = line.find(kTextValue);
    if (at != std::string::npos) line.replace(at, kTextValue.size(), value);
    return line;
}

// A pugixml node is only a handle into its document, so the caller must hold `file` for as long as
// it uses the node. Without a file the result is a null node, on which lookups give null nodes and
// default values, so callers need no check of their own.
pugi::xml_node towerRoot(const std::string& kind, std::shared_ptr<const pugi::xml_document>& file) {
    mlTowersInfo* catalogue = mlTowersInfo::shared();
    file = catalogue->towerFile(catalogue->getDirectoryIni(kind));
    return file ? file->document_element() : pugi::xml_node();
}

}  // namespace

Scene* Encyclopedia::createScene() {
    Scene* scene = Scene::create();
    auto* layer = new Encyclopedia();
    if (createAutoreleased(layer, layer->init())) scene->addChild(layer);
    return scene;
}

// The order here is the order on screen, five to a row. These fifteen fill three rows; a sixteenth
// would start a fourth at y 135, almost on top of the towers.
const std::vector<std::string>& Encyclopedia::creepKinds() {
    static const std::vector<std::string> kinds = {
        kCreepInfantry, kCreepInfantrySecond, kCreepMarine, kCreepBeret, kCreepCar0,
        kCreepCar1,     kCreepCar2,           kCreepTank0,  kCreepTank,  kCreepTank1,
        kCreepTank2,    kCreepRotorplane0,    kCreepRotorplane1, kCreepRotorplane2, kCreepPlane};
    return kinds;
}

// Reads the first level's flags alone, so one answer stands for the whole tower.
std::string Encyclopedia::towerTargetsText(const std::string& kind) {
    std::shared_ptr<const pugi::xml_document> file;
    const pugi::xml_node level = towerRoot(kind, file).child("level1");
    auto flag = [&](const char* name) {
        // A missing or empty flag counts as yes, so a file that names neither target gets the text
        // for both.
        pugi::xml_attribute value = level.child(name).attribute("value");
        return !value || value.value()[0] == '\0' || value.as_bool();
    };
    const bool ground = flag("iscanshootbynormaltarget"), air = flag("iscanshootbyflytarget");
    return text(ground && air ? kTextTowerBoth : air ? kTextTowerAir : kTextTowerGround);
}

// Without a file or a `maxlevel` the level count is 0 and the heading stands alone.
std::string Encyclopedia::towerLevelsText(const std::string& kind) {
    std::shared_ptr<const pugi::xml_document> file;
    const pugi::xml_node root = towerRoot(kind, file);
    const int levels = root.attribute("maxlevel").as_int(0);
    // A heading names the columns once; then a line a level.
    std::string out = text("Damage") + " / " + text("Firerate") + " / " + text("Radius");
    for (int i = 1; i <= levels; ++i) {
        const pugi::xml_node level = root.child(("level" + std::to_string(i)).c_str());
        const pugi::xml_node positive = level.child("effects").child("positive");
        // The file holds the delay between shots, the card shows the rate: a delay of 0.4 reads
        // 2.5/s. Zero or no delay reads "-", which also avoids dividing by zero.
        const float delay = level.child("delayoneshoot").attribute("value").as_float(0.f);
        std::string line = withValue(kTextCardLevel, std::to_string(i)) + ": " +
                           number(positive.attribute("damage").as_float(0.f)) + " / " +
                           (delay > 0.f ? number(1.f / delay) + "/s" : std::string("-")) + " / " +
                           number(level.child("radiusdamage").attribute("value").as_float(0.f));
        std::string effects;
        auto effect = [&](bool on, const std::string& key) {
            if (on) effects += (effects.empty() ? "" : ", ") + text(key);
        };
        effect(positive.attribute("fireRate").as_float(0.f) > 0.f, kTextEffectFire);
        effect(positive.attribute("iceRate").as_float(0.f) > 0.f, kTextEffectIce);
        effect(positive.attribute("electroRate").as_float(0.f) > 0.f, kTextEffectElectric);
        // This one is a factor on speed, so it works the other way round from the rates above: 0.6
        // slows, while 1 or no attribute does not.
        const pugi::xml_attribute slow = positive.attribute("velocityRate");
        effect(slow && slow.as_float(1.f) < 1.f, kTextEffectSlow);
        if (!effects.empty()) line += ", " + effects;
        out += "\n" + line;
    }
    return out;
}

bool Encyclopedia::init() {
    if (!Layer::init()) return false;
    const float s = DesignScale, W = designWidth(), H = designHeight();

    Sprite* background = ImageManager::sprite(kPathMap2_bg);
    background->setPosition(W / 2.f, H / 2.f);
    addChild(background, -1);

    LabelBMFont* title = LabelBMFont::create(text(kTextEncyclopedia), kFontButtons);
    title->setPosition(kMiddleX * s, H - 48.f * s);
    addChild(title, kZControls);

    m_entries = Menu::create();
    // With the menu at the layer's origin, entry positions are also layer positions, which the
    // name labels rely on.
    m_entries->setPosition(Vec2(0.f, 0.f));
    addChild(m_entries, kZEntries);
    const std::vector<std::string>& kinds = creepKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string kind = kinds[i];
        const bool seen = UserData::creep_isSeen(kind);
        const std::string frame = CreepCard::pictureFrame(kind);
        // Two sprites of the same picture, since a node can have only one parent and the entry
        // needs both states.
        Sprite* normal = ImageManager::sprite(frame.empty() ? kPathSquare : frame);
        Sprite* pressed = ImageManager::sprite(frame.empty() ? kPathSquare : frame);
        // Not met yet: a dark shape, no name, no card.
        if (!seen)
            for (Sprite* picture : {normal, pressed}) picture->setColor(Color3B(20, 20, 30));
        pressed->setScale(0.9f);
        MenuItemSprite* entry = MenuItemSprite::create(normal, pressed, [this, kind](MenuItem*) { openCreep(kind); });
        if (!entry) return false;
        const Size size = normal->getContentSize();
        const float longest = std::max(size.width, size.height);
        // A picture 48 * s long gets scale 2, one of 192 * s gets 0.5, and one of 24 * s would
        // need 4 but stops at 2.5. An empty picture keeps scale 1 instead of dividing by zero.
        entry->setScale(longest > 0.f ? std::min(kCreepMaxScale, kCreepBox * s / longest) : 1.f);
        entry->setRotation(-90.f);
        // Entry 7 falls in column 2, row 1, at (632, 455) before scaling. The row comes from a
        // whole-number division, and the minus is applied after the cast because the index is
        // unsigned.
        entry->setPosition(kFirstCreep * s + Vec2(float(i % kPerRow) * kColumnStep * s, -float(i / kPerRow) * kRowStep * s));
        m_entries->addChild(entry);
        m_creepEntries.push_back({kind, entry});

        // The name is a child of the layer, not of the entry, so the entry's turn and scale leave
        // it upright and at its own size.
        LabelBMFont* name = LabelBMFont::create(seen ? CreepCard::kindName(kind) : "?", kFontArial,
                                                (kColumnStep - kNameMargin) * s, TextAlignment::Center);
        name->setFitWidth((kColumnStep - kNameMargin) * s);
        name->setAnchorPoint(Vec2(0.5f, 1.f));
        name->setPosition(entry->getPosition() - Vec2(0.f, kNameTop * s));
        addChild(name, kZEntries);
    }
    const std::vector<std::string> towers = mlTowersInfo::shared()->getOrder(mlTowersInfo::kOrderBuildMenu);
    for (size_t i = 0; i < towers.size(); ++i) {
        const std::string kind = towers[i];
        Sprite* pressed = ImageManager::sprite(kPlistGamescene + kind + ".png");
        pressed->setScale(0.9f);
        MenuItemSprite* entry = MenuItemSprite::create(ImageManager::sprite(kPlistGamescene + kind + ".png"), pressed,
                                                       [this, kind](MenuItem*) { openTower(kind); });
        if (!entry) return false;
        entry->setScale(kTowerScale);
        entry->setPosition((kFirstTowerX + float(i) * kTowerStep) * s, kTowerRowY * s);
        m_entries->addChild(entry);
        m_towerEntries.push_back({kind, entry});
    }

    m_dimmer = ImageManager::shade(W, H, 0);
    addChild(m_dimmer, kZDimmer);

    m_backMenu = GameMenu::create(GameMenu::AlignRight);
    m_backMenu->setBorderBottom(5.f * s);
    // Unlike the back key, this button leaves the screen even when a card is open.
    m_backMenu->push(text(kTextBack), false, [] { Director::getInstance()->popScene(); });
    addChild(m_backMenu, kZControls);
    return true;
}

// Gives null for a kind that has no entry.
MenuItem* Encyclopedia::getCreepEntry(const std::string& kind) const {
    for (const auto& entry : m_creepEntries)
        if (entry.first == kind) return entry.second;
    return nullptr;
}

MenuItem* Encyclopedia::getTowerEntry(const std::string& kind) const {
    for (const auto& entry : m_towerEntries)
        if (entry.first == kind) return entry.second;
    return nullptr;
}

// An unmet creep's entry can still be tapped, so the check is made here, at the moment of the tap.
void Encyclopedia::openCreep(const std::string& kind) {
    if (m_card || !UserData::creep_isSeen(kind)) return;
    CreepCard::Figures figures = CreepCard::catalogueFigures(kind);
    CreepCard::rewardsInLevels(kind, figures.rewardLow, figures.rewardHigh);
    showCard(CreepCard::create(kind, figures, std::string()));
}

void Encyclopedia::openTower(const std::string& kind) {
    if (m_card) return;
    const float s = DesignScale;
    TowerInfo::Def def = TowerInfo::garageDef(kind);
    // Must be set before the card is created from the definition.
    def.desc = towerTargetsText(kind);
    TowerInfo* card = TowerInfo::create(def, false);
    if (!card) return;
    LabelBMFont* levels = LabelBMFont::create(towerLevelsText(kind), kFontArial);
    levels->setAlignment(TextAlignment::Left);
    levels->setFitWidth(kLevelsWidth * s);
    levels->setAnchorPoint(Vec2(0.f, 1.f));
    levels->setPosition(kLevelsTopLeft * s);
    levels->setName("levels");
    // As a child of the card, the text moves and goes away with it.
    card->addChild(levels, 1);
    showCard(card);
}

// A card that could not be made changes nothing, so the entries stay usable. Otherwise they stay
// disabled until the card reports its closing; without that callback the screen would accept no
// further choice.
void Encyclopedia::showCard(TowerInfo* card) {
    if (!card) return;
    m_card = card;
    card->setPosition(kCardCentre * DesignScale);
    addChild(card, kZCard);
    card->setCallbackOnClosed([this](TowerInfo* closed) { cardClosed(closed); });
    card->appearance();
    m_entries->setEnabled(false);
    // A fade still running from the last close would pull the shade's opacity the other way.
    m_dimmer->stopAllActions();
    m_dimmer->runAction(FadeTo::create(0.15f, kDimmerOpacity));
}

// Undoes what showCard did; a report from a card that is not the current one is ignored.
void Encyclopedia::cardClosed(TowerInfo* card) {
    if (card != m_card) return;
    m_card = nullptr;
    m_entries->setEnabled(true);
    m_dimmer->stopAllActions();
    m_dimmer->runAction(FadeTo::create(0.15f, 0));
}

void Encyclopedia::onEnter() {
    Layer::onEnter();
    // The back key closes an open card first.
    m_backKey.listen(this, [this] {
        if (m_card) m_card->close(nullptr);
        else Director::getInstance()->popScene();
    });
}

// Pairs with the listening begun in onEnter, so the key's callback, which uses this layer, does
// not act after the layer has left the screen.
void Encyclopedia::onExit() {
    m_backKey.stop();
    Layer::onExit();
}
