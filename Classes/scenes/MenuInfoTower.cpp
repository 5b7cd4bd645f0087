/*
 * Builds the ring's buttons once, then shows, hides and relabels them by their index in m_buttons.
 * setObject() has to name the tower before appearance(), which does nothing without one.
 * appearance() fills the labels through refresh() and schedules update(), which picks the upgrade
 * and undo buttons again each frame, as money and board change, until disappearance() stops it.
 * The button actions hand their orders to the running battle scene.
 */
#include "scenes/MenuInfoTower.h"

#include <string>

#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"
#include "scenes/GameGS.h"
#include "support/AudioEngine.h"
#include "support/Language.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/resources.h"
#include "support/support.h"

using namespace platform;

namespace {

constexpr float kPriceLabelY = 23.f;
constexpr float kConfirmGrowDuration = 0.2f;

}  // namespace

MenuInfoTower* MenuInfoTower::create() {
    auto* menu = new MenuInfoTower();
    return createAutoreleased(menu, menu->init());
}

bool MenuInfoTower::init() {
    if (!MenuSelect::init()) return false;
    const float s = DesignScale;
    setName("MenuInfoTower");

    // Top, left, bottom, right.
    std::vector<Point> ring;
    computePointsByRadius(ring, kRingRadius * s, 4, 90);
    const Point top = ring[0], left = ring[1], bottom = ring[2], right = ring[3];

    struct Entry {
        const char* frame;
        void (MenuInfoTower::*action)();
        Point position;
        int z;
    };
    // The rows follow the Button enum: a row's index becomes its place in m_buttons and its child
    // tag, so sell2.png in row 5 is kSellConfirm. The two upgrade buttons share the top point
    // because update() shows at most one of them, and the confirm button lies at z 1 over the sell
    // button's point.
    const Entry entries[kButtonCount] = {
        {"upgrade.png", &MenuInfoTower::cbUpgrade, top, 0},
        {"upgrade2.png", &MenuInfoTower::cbUpgrade, top, 0},
        {"sell.png", &MenuInfoTower::cbSellAsk, bottom, 0},
        {"menutowerbg.png", &MenuInfoTower::cbClose, Point(0, 0), -1},
        {"flag.png", &MenuInfoTower::cbFlag, right, 0},
        {"sell2.png", &MenuInfoTower::cbSell, bottom, 1},
        {"undo.png", &MenuInfoTower::cbUndo, left, 0},
        {"target.png", &MenuInfoTower::cbTarget, right, 0},
    };
    for (int i = 0; i < kButtonCount; ++i) {
        const Entry& entry = entries[i];
        const std::string picture = kPlistInterface + entry.frame;
        // Copied out of the row because the callback outlives this local table.
        auto action = entry.action;
        MenuItemSprite* button = MenuItemSprite::create(ImageManager::sprite(picture), ImageManager::sprite(picture),
                                                        [this, action](MenuItem*) { (this->*action)(); });
        ML_ASSERT(button);
        const std::string frame = entry.frame;
        // Drops the four characters of the extension: sell2.png has 9, so the first 5 remain,
        // sell2.
        button->setName(frame.substr(0, frame.size() - 4));   // named after its picture
        button->setPosition(entry.position);
        addChild(button, entry.z, i);
        m_buttons.push_back(button);
    }

    auto priceLabel = [s](MenuItemSprite* button) {
        LabelBMFont* label = LabelBMFont::create("", kFontNumbers);
        label->setPosition(button->getContentSize().width / 2, kPriceLabelY * s);
        button->addChild(label, 1, kTagPriceLabel);
        return label;
    };
    m_upgradeLabel = priceLabel(m_buttons[kUpgrade]);
    m_upgradeDimmedLabel = priceLabel(m_buttons[kUpgradeDimmed]);
    m_upgradeDimmedLabel->setOpacity(kDimmedPriceOpacity);
    m_sellLabel = priceLabel(m_buttons[kSell]);

    m_targetLabel = LabelBMFont::create("", kFontArial, 0, TextAlignment::Center);
    m_targetLabel->setPosition(m_buttons[kTarget]->getContentSize().width / 2, -4.f * s);
    m_buttons[kTarget]->addChild(m_targetLabel, 1);

    m_buttons[kFlag]->setVisible(false);
    // Hidden until called for: cbSellAsk() brings out the confirm button, update() the undo and
    // refresh() the targeting.
    m_buttons[kSellConfirm]->setVisible(false);
    m_buttons[kUndo]->setVisible(false);
    m_buttons[kTarget]->setVisible(false);
    return true;
}

void MenuInfoTower::setPosition(const Vec2& position) { MenuSelect::setPosition(position); }

void MenuInfoTower::setObject(mlTower* tower) { m_tower = tower; }

void MenuInfoTower::appearance() {
    if (!m_tower) return;
    MenuSelect::appearance();
    m_tower->setDrawRadiusDamage(true);
    // The ring names the tower's targeting itself: the mark under the tower would lie beneath it.
    if (platform::Node* mark = m_tower->getChildByTag(GameGS::kTagTargetMark)) mark->setVisible(false);

    // Drops a sale that was asked for but not confirmed when the menu last closed, and applies a
    // ban set in the meantime.
    m_buttons[kSell]->setVisible(!m_sellDisabled);
    m_buttons[kSellConfirm]->setVisible(false);
    // The tower's prices and targeting, and the buttons the money allows.
    refresh();
    scheduleUpdate();
}

void MenuInfoTower::refresh() {
    if (!m_tower) return;
    m_buttons[kTarget]->setVisible(m_tower->picksTargets());
    m_targetLabel->setString(text(std::string("target_") + BattleCommand::targetName(m_tower->getTargetMode())));
    const mlTowersInfo* catalogue = mlTowersInfo::shared();
    const unsigned level = static_cast<unsigned>(m_tower->getLevel());
    // The upgrade price is that of the next level, the sell price that of the present one: at
    // level 2 the labels show the cost of level 3 and the sell value of level 2.
    const std::string upgrade = std::to_string(catalogue->getCost(m_tower->getName(), level + 1));
    m_upgradeLabel->setString(upgrade);
    m_upgradeDimmedLabel->setString(upgrade);
    m_sellLabel->setString(std::to_string(catalogue->getSellCost(m_tower->getName(), level)));
    // Chooses the buttons at once, so that they agree with the labels without waiting for the next
    // frame; the time step is not used.
    update(0);
}

void MenuInfoTower::disappearance() {
    MenuSelect::disappearance();
    // After cbSell() the tower is already forgotten, hence the null checks here.
    if (m_tower) m_tower->setDrawRadiusDamage(false);
    if (platform::Node* mark = m_tower ? m_tower->getChildByTag(GameGS::kTagTargetMark) : nullptr) mark->setVisible(true);
    unscheduleUpdate();
}

void MenuInfoTower::update(float dt) {
    if (!m_tower) return;
    const int money = ScoreCounter::shared()->getMoney(kScoreMoney);
    const unsigned cost = mlTowersInfo::shared()->getCost(m_tower->getName(), static_cast<unsigned>(m_tower->getLevel()) + 1);
    // A price the money does not reach, or none at all, offers the dimmed button.
    const bool canPay = mlTowersInfo::pays(money, cost);
    MenuItemSprite* visible = m_buttons[canPay ? kUpgrade : kUpgradeDimmed];
    MenuItemSprite* unvisible = m_buttons[canPay ? kUpgradeDimmed : kUpgrade];
    ML_ASSERT(visible && unvisible);
    // One of the pair is shown and the other hidden; the level check then takes the shown one
    // away, so at the highest level neither is left.
    visible->setVisible(true);
    unvisible->setVisible(false);
    // A fully upgraded tower offers no upgrade.
    if (m_tower->getLevel() == m_tower->getMaxLevel()) visible->setVisible(false);
    // Undo stays on offer as long as the board would take this tower's build or upgrade back.
    GameGS* battle = GameGS::getInstance();
    const GameBoard* board = battle ? battle->getGameBoard() : nullptr;
    // A negative place means there is nothing to undo. The place must also be this tower's own: if
    // place 4 can be undone and the tower stands on place 6, the button stays hidden.
    m_buttons[kUndo]->setVisible(board && board->undoablePlace() >= 0 &&
                                 board->undoablePlace() == board->getPlaceOfTower(m_tower));
}

void MenuInfoTower::cbUpgrade() {
    if (m_tower)
        if (GameGS* battle = GameGS::getInstance()) battle->upgradeTower(m_tower);
    disappearance();
}

void MenuInfoTower::cbUndo() {
    // The order names no tower; update() has matched the undoable place with this tower before
    // offering the button.
    if (GameGS* battle = GameGS::getInstance()) battle->issue(BattleCommand::undo());
    disappearance();
}

void MenuInfoTower::cbTarget() {
    // The menu stays open: the label under the button names the new choice.
    if (m_tower)
        if (GameGS* battle = GameGS::getInstance()) battle->nextTargeting(m_tower);
}

void MenuInfoTower::cbSellAsk() {
    m_buttons[kSell]->setVisible(false);
    MenuItemSprite* confirm = m_buttons[kSellConfirm];
    confirm->setVisible(true);
    confirm->setScale(0.f);
    confirm->runAction(EaseBackOut::create(ScaleTo::create(kConfirmGrowDuration, 1.f)));
}

void MenuInfoTower::cbSell() {
    if (m_tower)
        if (GameGS* battle = GameGS::getInstance()) battle->sellTower(m_tower);
    // Cleared before disappearance(), so that neither that call nor a later update() touches the
    // sold tower.
    setObject(nullptr);
    disappearance();
}

void MenuInfoTower::cbClose() { disappearance(); }

void MenuInfoTower::cbFlag() { disappearance(); }

void MenuInfoTower::disabelSellButton(bool disabled) {
    m_sellDisabled = disabled;
    m_buttons[kSell]->setVisible(!disabled);
}
