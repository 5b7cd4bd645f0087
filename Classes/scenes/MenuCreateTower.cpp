#include "scenes/MenuCreateTower.h"

#include <algorithm>
#include <cstdlib>

#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "platform/Actions.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"
#include "scenes/GameGS.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/TowerInfo.h"
#include "scenes/Towerplace.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/resources.h"

using namespace platform;

namespace {

// The strip on the right of the field, and the button columns inside it.
constexpr float kStripWidth = platform::kDesignSize.width - kFieldWidth;
constexpr float kColumnInset = 100.f;
// A developer's setting moves the columns (ISLE_BUILD_MENU_INSET, design units from the strip's
// edges, 40 to 300): nothing but the picture may depend on where the buttons are.
float columnInset() {
    const char* text = std::getenv("ISLE_BUILD_MENU_INSET");
    if (!text || !*text) return kColumnInset;
    char* end = nullptr;
    const float inset = std::strtof(text, &end);
    return *end == '\0' && inset >= 40.f && inset <= 300.f ? inset : kColumnInset;
}
// Where the information button sits on its tower button, and where the price sits in it.
constexpr float kInfoOffset = 50.f;
constexpr float kCostLabelShiftX = 4.f;
constexpr float kCostLabelY = 20.f;
// The info card over the field, and its depth in the battle scene.
constexpr int kZInfoCard = 999999;

}  // namespace

MenuCreateTower* MenuCreateTower::create() {
    auto* menu = new MenuCreateTower();
    return createAutoreleased(menu, menu->init());
}

bool MenuCreateTower::init() {
    if (!MenuSelect::init()) return false;
    const float s = DesignScale;
    setName("MenuCreateTower");

    const float x0 = kDesignSize.width * s - kStripWidth * s + columnInset() * s;
    const float x1 = kDesignSize.width * s - columnInset() * s;
    const float y0 = 60 * s + 501 * s, y1 = 60 * s + 334 * s, y2 = 60 * s + 167 * s;
    m_slots = {Point(x0, y0), Point(x1, y0), Point(x0, y1), Point(x1, y1), Point(x0, y2), Point(x1, y2)};
    const mlTowersInfo* catalogue = mlTowersInfo::shared();
    m_slotKinds = catalogue->getOrder(mlTowersInfo::kOrderBuildMenu);
    if (m_slotKinds.size() > m_slots.size()) m_slotKinds.resize(m_slots.size());
    for (size_t i = 0; i < m_slotKinds.size(); ++i) {
        const std::string kind = m_slotKinds[i];
        const std::string unavailable = kind + kUnavailable;
        const std::string buyablePicture = kPlistInterface + kind + ".png";
        const std::string unavailablePicture = kPlistInterface + unavailable + ".png";
        MenuItemImageWithText* buy = MenuItemImageWithText::create(
            buyablePicture, buyablePicture, kFontNumbers, "", [this, kind](MenuItem*) { selectCreate(kind); });
        MenuItemImageWithText* refuse = MenuItemImageWithText::create(
            unavailablePicture, unavailablePicture, kFontNumbers, "", [this](MenuItem* sender) { cancelBuy(sender); });
        ML_ASSERT(buy && refuse);
        m_towerButtons[kind] = buy;
        m_towerButtons[unavailable] = refuse;

        const std::string price = std::to_string(catalogue->getCost(kind, 1));
        for (MenuItemImageWithText* button : {buy, refuse}) {
            button->setPosition(m_slots[i]);
            addChild(button, 0, static_cast<int>(i));
            LabelBMFont* label = LabelBMFont::create(price, kFontNumbers);
            label->setOpacity(button == buy ? 255 : kDimmedPriceOpacity);
            const float width = button->getNormalImage()->getContentSize().width;
            label->setPosition(width / 2 + kCostLabelShiftX * s, kCostLabelY * s);
            button->addChild(label, 1);
            m_costLabels[button == buy ? kind : unavailable] = label;
        }
        // Nothing is selected yet: the first frame finds the unavailable look already shown.
        buy->setVisible(false);
    }

    for (size_t i = 0; i < m_slotKinds.size(); ++i) {
        const std::string kind = m_slotKinds[i];
        Sprite* normal = ImageManager::sprite(kPathButtonInfo);
        Sprite* selected = ImageManager::sprite(kPathButtonInfo);
        MenuItemSprite* info =
            MenuItemSprite::create(normal, selected, [this, kind](MenuItem* sender) { showInfo(sender, kind); });
        ML_ASSERT(info);
        // Pressed, the picture shrinks about its middle.
        selected->setScale(0.8f);
        selected->setPosition(3 * s, 3 * s);
        info->setPosition(m_slots[i] + Point(kInfoOffset * s, kInfoOffset * s));
        info->setName("i " + kind);
        addChild(info, 1);
        m_infoButtons[kind] = info;
    }

    scheduleUpdate();
    return true;
}

MenuCreateTower::~MenuCreateTower() {
    if (m_ring) m_ring->removeFromParent();
}

// Entries are not counted: locking a kind twice here still takes one removeExludedTower() to
// unlock it. A list given to setExcludedTowers() is stored as it is, so a kind listed twice there
// needs two removals.
void MenuCreateTower::addExludedTower(const std::string& kind) {
    if (std::find(m_excludedTowers.begin(), m_excludedTowers.end(), kind) == m_excludedTowers.end())
        m_excludedTowers.push_back(kind);
}

void MenuCreateTower::removeExludedTower(const std::string& kind) {
    auto i = std::find(m_excludedTowers.begin(), m_excludedTowers.end(), kind);
    if (i != m_excludedTowers.end()) m_excludedTowers.erase(i);
}

void MenuCreateTower::update(float dt) {
    const int money = ScoreCounter::shared()->getMoney(kScoreMoney);
    const mlTowersInfo* catalogue = mlTowersInfo::shared();
    for (const std::string& i : m_slotKinds) {
        if (i.empty()) continue;
        ML_ASSERT(m_towerButtons.find(i) != m_towerButtons.end());
        const bool excluded = std::find(m_excludedTowers.begin(), m_excludedTowers.end(), i) != m_excludedTowers.end();
        const bool unavailable = !mlTowersInfo::pays(money, catalogue->getCost(i, 1)) || excluded || !m_actived;
        MenuItem* show = getTowerButton(unavailable ? i + kUnavailable : i);
        MenuItem* hide = getTowerButton(unavailable ? i : i + kUnavailable);
        if (show && !show->isVisible()) {
            show->stopActionByTag(kSwapActionTag);
            Action* pop = Sequence::create({EaseBackIn::create(ScaleTo::create(0.2f, 0.5f)),
                                            EaseBackOut::create(ScaleTo::create(0.2f, 1.f))});
            pop->setTag(kSwapActionTag);
            show->runAction(pop);
        }
        if (show) show->setVisible(true);
        if (hide) hide->setVisible(false);
    }
    // A finger (or the mouse button) held on a kind's button, in either look, shows its reach.
    std::string held;
    for (const std::string& kind : m_slotKinds)
        for (const std::string& key : {kind, kind + kUnavailable})
            if (MenuItem* button = getTowerButton(key))
                if (button->isVisible() && button->isSelected()) held = kind;
    showRangeRing(held);
}

void MenuCreateTower::showRangeRing(const std::string& kind) {
    GameGS* battle = GameGS::getInstance();
    Towerplace* place = battle && !kind.empty() ? battle->getSelectedTowerPlaces() : nullptr;
    if (!place) {
        if (m_ring) m_ring->setVisible(false);
        m_ringKind.clear();
        return;
    }
    if (!m_ring) m_ring = ImageManager::sprite(kPlistCreep + "radar.png");
    if (!m_ring) return;
    // The field's layer is made afresh for every level.
    if (!m_ring->getParent()) battle->addObject(m_ring.get(), mlTower::kZRadar);
    if (kind != m_ringKind || m_ring->getPosition() != place->getPosition()) {
        // The tower's own ring: the same picture, its half width scaled to the reach.
        const float halfWidth = m_ring->getContentSize().width / 2.f;
        const float range = mlTowersInfo::shared()->getRange(kind, 1);
        m_ring->setScale(halfWidth > 0.f ? range / halfWidth : 0.f);
        m_ring->setPosition(place->getPosition());
        m_ringKind = kind;
    }
    m_ring->setVisible(true);
}

void MenuCreateTower::selectCreate(const std::string& kind) {
    // The board pays, builds on the selected place and takes the place away; the deselected
    // place turns every button unavailable on the next frame.
    if (GameGS* battle = GameGS::getInstance()) battle->buildOnSelectedPlace(kind);
}

void MenuCreateTower::cancelBuy(Ref* sender) { AudioEngine::shared()->playEffect(kSoundGameTowerBuyCancel); }

// Needs a running battle but neither money nor a selected place. The card joins the battle scene
// first and is then handed to its dialog slot; if no card can be created, the dialog on show is
// left alone.
void MenuCreateTower::showInfo(Ref* sender, const std::string& kind) {
    GameGS* battle = GameGS::getInstance();
    if (!battle) return;
    const float s = DesignScale;
    TowerInfo* card = TowerInfo::create(TowerInfo::battleDef(kind), true);
    if (!card) return;
    card->setPosition(kFieldCentre * s);
    battle->addChild(card, kZInfoCard);
    // The slot closes the card shown before and brings this one in.
    battle->showDialog(card);
}

// Takes the kind for the buyable look or the kind plus kUnavailable for the other, for example
// "laser" and "laser_un"; getCostLabel() uses the same keys.
MenuItem* MenuCreateTower::getTowerButton(const std::string& key) const {
    auto i = m_towerButtons.find(key);
    return i == m_towerButtons.end() ? nullptr : i->second;
}

LabelBMFont* MenuCreateTower::getCostLabel(const std::string& key) const {
    auto i = m_costLabels.find(key);
    return i == m_costLabels.end() ? nullptr : i->second;
}

// Keyed by the plain kind only, since both looks share one information button; a key with the
// suffix gives null.
MenuItem* MenuCreateTower::getInfoButton(const std::string& kind) const {
    auto i = m_infoButtons.find(kind);
    return i == m_infoButtons.end() ? nullptr : i->second;
}
