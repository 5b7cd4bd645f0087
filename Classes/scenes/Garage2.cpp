#include "scenes/Garage2.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <pugixml.hpp>

#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/LabelBMFont.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "scenes/DifficultyChoice.h"
#include "scenes/GameMenu.h"
#include "scenes/GarageIndicator.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/TowerInfo.h"
#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/ScoreCounter.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Price of the next upgrade by the current level.
const int kPrices[Garage2::kMaxLevel + 1] = {5, 10, 15, 20, -1};

constexpr int kZBackground = -2;
constexpr int kZColumn = 1;
constexpr int kZDimmer = 2;
constexpr int kZMenu = 3;
constexpr int kZDialog = 9;
constexpr uint8_t kDimmerOpacity = 168;
constexpr float kDimmerDuration = 0.15f;
// Widths of the texts, at full size: the description in the panel on the right, the upgrade's
// bonuses right of the tower's picture on its card.
constexpr float kDescriptionWidth = 270.f;
constexpr float kUpgradeTextWidth = 380.f;
// The difficulty button's middle, in the top bar right of the title.
const Point kDifficultyCentre(600.f, 728.f);

// The line of text `key` for a bonus factor (1.15 reads 15).
std::string bonusLine(const std::string& key, float factor) {
    std::string line = text(key);
    const size_t at = line.find(kTextPercent);
    const long percent = std::lround((factor - 1.f) * 100.f);
    if (at != std::string::npos) line.replace(at, kTextPercent.size(), std::to_string(percent));
    return line;
}

// A stored level as the table knows it (a hand-edited settings file may hold anything).
int tableLevel(int level) { return std::max(0, std::min(Garage2::kMaxLevel, level)); }

int storedLevel(int index) { return tableLevel(UserData::tower_upgradeLevel(Garage2::towerName(index))); }

// Centre x of a column, times the design scale.
float columnX(int index) { return (kFieldWidth / 12.f + float(index) * kFieldWidth / 6.f) * DesignScale; }

}  // namespace

std::string Garage2::towerName(int index) {
    const std::vector<std::string> order = mlTowersInfo::shared()->getOrder(mlTowersInfo::kOrderGarage);
    return index >= 0 && size_t(index) < order.size() ? order[size_t(index)] : std::string();
}

std::string Garage2::towerPicture(int index) {
    return kPlistGarage + mlTowersInfo::shared()->getGarageFrame(towerName(index));
}

int Garage2::upgradePrice(int level) { return kPrices[tableLevel(level)]; }

std::string Garage2::upgradeText(int level, const std::string& towerName) {
    level = tableLevel(level);
    if (level == kMaxLevel) return text(kTextMaxLevel);
    const mlTowersInfo::GarageBonus bonus = mlTowersInfo::shared()->garageBonus(level + 1);
    std::string lines = bonusLine(kTextBonusRadius, bonus.radius);
    if (shotsBurn(towerName)) lines += "\n" + bonusLine(kTextBonusFireRate, bonus.fireRate);
    return lines + "\n" + bonusLine(kTextBonusDamage, bonus.damage);
}

bool Garage2::shotsBurn(const std::string& towerName) {
    mlTowersInfo* catalogue = mlTowersInfo::shared();
    const std::shared_ptr<const pugi::xml_document> file = catalogue->towerFile(catalogue->getDirectoryIni(towerName));
    if (!file) return false;
    for (pugi::xml_node level : file->document_element().children())
        for (pugi::xml_node effect : level.child("effects").children("positive"))
            if (effect.attribute("fireRate").as_float(0.f) > 0.f) return true;
    return false;
}

bool Garage2::isAffordable(int level) {
    return level >= 0 && level <= kMaxLevel - 1 &&
           ScoreCounter::shared()->getMoney(kScoreCrystals) >= upgradePrice(level);
}

Scene* Garage2::createScene(Scene* continuation, const std::string& caption) {
    Scene* scene = Scene::create();
    auto* garage = new Garage2(continuation, continuation ? caption : text(kTextBack));
    if (createAutoreleased(garage, garage->init())) scene->addChild(garage);
    return scene;
}

Garage2::Garage2(Scene* continuation, const std::string& caption) : GarageDelegate(continuation), m_caption(caption) {}

bool Garage2::init() {
    if (!GarageDelegate::init()) return false;
    const float s = DesignScale, W = designWidth(), H = designHeight();

    Sprite* background = ImageManager::sprite("images/Garage2/bg_front.png");
    background->setPosition(W / 2.f, H / 2.f);
    addChild(background, kZBackground);

    m_dimmer = ImageManager::shade(W, H, 0);
    addChild(m_dimmer, kZDimmer);

    for (int i = 0; i < kTowerCount; ++i) {
        Sprite* tower = ImageManager::sprite(towerPicture(i));
        tower->setPosition(columnX(i), 156.f / 2.f * s);
        addChild(tower);
    }

    auto info = [this](MenuItem* sender) { callback_info(sender); };
    for (int i = 0; i < kTowerCount; ++i) {
        GarageIndicator* column = GarageIndicator::create(info, info, i);
        if (!column) return false;
        const int level = storedLevel(i);
        column->setValue(level);
        column->setCost(upgradePrice(level));
        column->setAddEnabled(isAffordable(level));
        column->setPosition(columnX(i), 413.f * s);
        addChild(column, kZColumn, i);
        m_indicators[i] = column;
    }

    m_menu = GameMenu::create(GameMenu::AlignRight);
    m_menu->setBorderBottom(105.f * s);
    m_menu->push(m_caption, false, [this] { callback_next(); });
    m_menu->setPosition(-40.f * s, 20.f * s);
    addChild(m_menu, kZMenu);

    LabelBMFont* title = LabelBMFont::create(text(kTextGarage), kFontButtons);
    title->setPosition(150.f * s, 720.f * s);
    addChild(title, 1);

    // Within the panel on the right, a long word set smaller rather than across its border.
    LabelBMFont* description =
        LabelBMFont::create(text(kTextGarageDesc), kFontArial, kDescriptionWidth * s, TextAlignment::Center);
    description->setFitWidth(kDescriptionWidth * s);
    description->setAnchorPoint(Vec2(0.5f, 1.f));
    description->setPosition(1200.f * s, 690.f * s);
    // Squeezed a little at full size; the half size cannot spare the height of its capitals.
    description->setScaleY(s < 1.f ? 1.f : 0.95f);
    addChild(description, 1);

    // In the top bar: how hard the coming battle is.
    m_difficulty = DifficultyChoice::create();
    if (m_difficulty) {
        m_difficulty->setPosition(kDifficultyCentre * s);
        addChild(m_difficulty, 1);
    }
    return true;
}

GarageIndicator* Garage2::getIndicator(int index) const {
    return index >= 0 && index < kTowerCount ? m_indicators[index] : nullptr;
}

// ---------------------------------------------------------------- buttons

void Garage2::callback_info(MenuItem* sender) {
    // One card at a time.
    if (!sender || m_dialog) return;
    setEnabledMenu(false);
    const int index = sender->getTag();
    const std::string& name = towerName(index);
    const int level = storedLevel(index);
    const float s = DesignScale;

    TowerInfo* card = TowerInfo::create(TowerInfo::garageDef(name), false);
    if (!card) {
        setEnabledMenu(true);
        return;
    }
    // One line per bonus, set smaller as a whole when a line would reach the card's edge.
    LabelBMFont* upgrade = LabelBMFont::create(upgradeText(level, name), kFontArial);
    upgrade->setAlignment(TextAlignment::Left);
    upgrade->setFitWidth(kUpgradeTextWidth * s);
    upgrade->setAnchorPoint(Vec2(0.f, 1.f));
    upgrade->setPosition(-60.f * s, 50.f * s);
    card->addChild(upgrade, 1);

    card->setPosition(kFieldCentre * s);
    addChild(card, kZDialog);
    m_dialog = card;
    card->appearance();
    card->setCallbackOnClosed([this](TowerInfo* dialog) { infoDidClosed(dialog); });

    GameMenu* menu = GameMenu::create(GameMenu::AlignCenter);
    menu->setPosition(-designWidth() / 2.f, -210.f * s);
    card->addChild(menu, kZDialog);
    MenuItemImageWithText* button = menu->push(text(kTextUpgrade), false, [this, index, card, menu] {
        // Two taps in one frame buy once: the first one closes the card.
        if (!menu->isEnabled()) return;
        callback_add(index);
        card->close(nullptr);
        menu->setEnabled(false);
    });
    if (button) button->setEnabled(isAffordable(level));
}

void Garage2::callback_add(int index) {
    if (index < 0 || index >= kTowerCount) return;
    const std::string& name = towerName(index);
    const int level = storedLevel(index);
    // Only an enabled "Upgrade" leads here; a price the player cannot pay buys nothing.
    if (!isAffordable(level)) return;
    ScoreCounter::shared()->subMoney(kScoreCrystals, upgradePrice(level), true);
    UserData::tower_upgradeLevel(name, std::min(kMaxLevel, level + 1));
    // The crystals changed for every column.
    refreshColumns();
}

void Garage2::refreshColumns() {
    for (int i = 0; i < kTowerCount; ++i) {
        GarageIndicator* column = m_indicators[i];
        if (!column) continue;
        const int level = storedLevel(i);
        column->setValue(level);
        column->setCost(upgradePrice(level));
        column->setAddEnabled(isAffordable(level));
    }
}

void Garage2::callback_next() {
    if (isLeaving()) return;
    Scene* next = getContinuation();
    if (!next) {
        Director::getInstance()->popScene();
        return;
    }
    setLeaving(true);
    // This runs inside the tap of the button being removed: the children go at the end of the
    // frame, not now.
    for (Node* child : getChildren()) {
        child->retain();
        child->autorelease();
    }
    forgetChildren();
    removeAllChildren();
    Director::getInstance()->pushScene(next);
}

void Garage2::forgetChildren() {
    for (GarageIndicator*& column : m_indicators) column = nullptr;
    m_menu = nullptr;
    m_dimmer = nullptr;
    m_dialog = nullptr;
    m_difficulty = nullptr;
}

void Garage2::infoDidClosed(TowerInfo* dialog) {
    if (dialog == m_dialog) m_dialog = nullptr;
    setEnabledMenu(true);
}

void Garage2::setEnabledMenu(bool enabled) {
    for (GarageIndicator* column : m_indicators) {
        if (!column) continue;
        // An inactive column takes no taps and its buttons stop breathing.
        if (!enabled && column->isRunning()) column->onExit();
        else if (enabled && !column->isRunning() && isRunning()) column->onEnter();
    }
    if (m_dimmer) {
        m_dimmer->stopAllActions();
        m_dimmer->runAction(FadeTo::create(kDimmerDuration, enabled ? 0 : kDimmerOpacity));
    }
    // The caption button ("Game" starts the battle) and the difficulty wait for the card too.
    if (m_menu) m_menu->setEnabled(enabled);
    if (m_difficulty) m_difficulty->setEnabled(enabled);
}

// ---------------------------------------------------------------- on screen

void Garage2::onEnter() {
    GarageDelegate::onEnter();
    if (isLeaving()) return;
    if (m_menu) m_menu->setEnabled(true);
    m_backKey.listen(this, [] { Director::getInstance()->popScene(); });
}

void Garage2::onExit() {
    m_backKey.stop();
    GarageDelegate::onExit();
}
