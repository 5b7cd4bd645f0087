// GameGS: the player's touches and keys and the commands they make — what they ask of the board —
// and what the board's commands show: the pause screen, a wave called early, a tower's targeting.
// Kept apart from GameGS.cpp to keep that file to the battle itself.

#include <algorithm>

#include "game/mlTower.h"
#include "platform/Director.h"
#include "platform/LabelBMFont.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "scenes/GameGS.h"
#include "scenes/GamePauseGS.h"
#include "scenes/IDialog.h"
#include "scenes/MenuCreateTower.h"
#include "scenes/MenuInfoTower.h"
#include "scenes/WaveAnnouncer.h"
#include "support/DesignScale.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

// A touch that moves this far between down and up (design units before scaling) is a drag, not a tap.
constexpr float kTapDistance = 10.f;

// The text key of a targeting mode's name.
std::string targetText(TargetMode mode) { return std::string("target_") + BattleCommand::targetName(mode); }

}  // namespace

// ---------------------------------------------------------------- touches

void GameGS::setTouchEnabled(bool on) { if (m_touchListener) m_touchListener->setEnabled(on); }

void GameGS::onTouchesBegan(const std::vector<Touch*>& touches) {
    // Any touch the menus did not take first closes the tower menu.
    if (m_menuInfoTower) m_menuInfoTower->disappearance();
    if (!m_enabled) return;
    for (Touch* touch : touches) {
        touchInfo info;
        info.object = getObjectInLocation(touch->getLocation());
        info.touch = touch;
        m_touches[unsigned(touch->getId())] = info;
        // Tower places and towers keep their taps; the wave icons take the rest near them.
        const Point at = m_worldLayer->convertToNodeSpace(touch->getLocation());
        if (m_waveIconTouch < 0 && !GameBoard::isTower(info.object) && !getTowerPlaceInLocation(at) && isOnWaveIcon(touch->getLocation())) {
            m_waveIconTouch = touch->getId();
            m_waveIconHeld = 0.f;
        }
    }
}

void GameGS::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (m_dialog) {
        // A card still showing takes the whole event; the first one after it closed empties the slot.
        if (m_dialog->isRunning()) return;
        showDialog(nullptr);
    }
    if (!m_enabled) {
        // The first tap of a level only starts the battle.
        if (m_interfaceNode && m_interfaceNode->getChildByTag(kTagPredelayLabel)) issue(BattleCommand::start());
        return;
    }
    for (Touch* touch : touches) {
        auto entry = m_touches.find(unsigned(touch->getId()));
        mlObject* downObject = entry == m_touches.end() ? nullptr : entry->second.object;
        const Point end = m_worldLayer->convertToNodeSpace(touch->getLocation());
        const Point start = m_worldLayer->convertToNodeSpace(touch->getStartLocation());
        mlObject* unit = getObjectInLocation(touch->getLocation());
        const bool tap = start.distance(end) < kTapDistance * DesignScale;
        if (touch->getId() == m_waveIconTouch) {
            // A tap on the wave icons is theirs alone.
            m_waveIconTouch = -1;
            if (tap) {
                if (isOnWaveIcon(touch->getLocation())) onWaveIconTapped();
                if (entry != m_touches.end()) m_touches.erase(entry);
                continue;
            }
        }
        if (tap) {
            if (Towerplace* place = getTowerPlaceInLocation(end)) onClickByTowerPlace(place);
            if (unit && unit == downObject) onClickByObject(unit);
        }
        if (entry != m_touches.end()) m_touches.erase(entry);
        markTowerPlaceOnLocation(end);
    }
}

// ---------------------------------------------------------------- keys

namespace {

// A button the player could tap now.
bool tappable(MenuItem* item) {
    if (!item || !item->isEnabled() || !item->isRunning()) return false;
    for (Node* n = item; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool press(MenuItem* item) {
    if (!tappable(item)) return false;
    item->activate();
    return true;
}

}  // namespace

void GameGS::onHotkey(KeyCode key, char character) {
    // Keys of desktop players: most press the button a tap would, so they do exactly what the tap
    // does (and nothing while that button is not there to tap); N and Z hand their commands to the
    // board, which refuses them while no wave can be called or nothing can be undone.
    if (m_finished) return;
    const char c = char(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
    if (key == KeyCode::Space) {
        press(m_pauseButton);
        return;
    }
    if (key != KeyCode::Character) return;
    mlTower* open = m_menuInfoTower && m_menuInfoTower->getParent() ? m_menuInfoTower->getObject() : nullptr;
    if (c == 'f') {
        if (!press(m_rateFastButton) && !press(m_rateFast3Button)) press(m_rateNormalButton);
    } else if (c == 'n') {
        if (m_started) issue(BattleCommand::callWave());
    } else if (c == 'z') {
        if (m_started) issue(BattleCommand::undo());
    } else if (c == 't' && open) {
        nextTargeting(open);
    } else if (c >= '1' && c <= '6' && m_menuCreateTower) {
        const std::vector<std::string>& kinds = m_menuCreateTower->getSlotKinds();
        const size_t slot = size_t(c - '1');
        if (slot >= kinds.size() || !m_menuCreateTower->getActived()) return;
        if (!press(m_menuCreateTower->getTowerButton(kinds[slot])))
            press(m_menuCreateTower->getTowerButton(kinds[slot] + MenuCreateTower::kUnavailable));
    } else if (c == 'u' && m_menuInfoTower) {
        press(m_menuInfoTower->getButton(MenuInfoTower::kUpgrade));
    } else if (c == 's' && m_menuInfoTower) {
        if (!press(m_menuInfoTower->getButton(MenuInfoTower::kSell)))
            press(m_menuInfoTower->getButton(MenuInfoTower::kSellConfirm));
    }
}

// ---------------------------------------------------------------- commands

bool GameGS::issue(const BattleCommand& command) {
    std::string why;
    if (m_board.execute(command, &why)) return true;
    Log::verbose("'%s' refused: %s", command.toText().c_str(), why.c_str());
    return false;
}

void GameGS::runQueuedCommands() {
    if (m_queuedCommands.empty()) return;
    std::vector<BattleCommand> due;
    due.swap(m_queuedCommands);
    for (const BattleCommand& command : due) issue(command);
}

int GameGS::getSelectedPlaceIndex() const {
    return m_selectedTowerPlace ? m_board.getPlaceIndex(m_selectedTowerPlace->getPosition()) : -1;
}

void GameGS::buildOnSelectedPlace(const std::string& kind) {
    // The board pays, builds on the place and takes the place away; the deselected place turns
    // every button unavailable on the next frame.
    const int place = getSelectedPlaceIndex();
    if (place >= 0) issue(BattleCommand::build(kind, place));
    else if (m_selectedTowerPlace) m_board.createTower(kind);
}

void GameGS::upgradeTower(mlTower* tower) {
    const int place = m_board.getPlaceOfTower(tower);
    if (place >= 0) issue(BattleCommand::upgrade(place));
    else m_board.upgradeTower(tower);
}

void GameGS::sellTower(mlTower* tower) {
    const int place = m_board.getPlaceOfTower(tower);
    if (place >= 0) {
        issue(BattleCommand::sell(place));
    } else if (m_board.isSellAllowed()) {
        m_board.removeTower(tower);
    }
}

void GameGS::nextTargeting(mlTower* tower) {
    const int place = m_board.getPlaceOfTower(tower);
    if (place >= 0 && tower->picksTargets())
        issue(BattleCommand::setTarget(place, BattleCommand::nextTarget(tower->getTargetMode())));
}

// ---------------------------------------------------------------- what commands show

Node* GameGS::getTowerPlaceAt(const Point& point) {
    for (Towerplace* place : m_towerPlaces)
        if ((place->getPosition() - point).lengthSquared() <= 1.f) return place;
    return nullptr;
}

void GameGS::showPause(bool settings) {
    if (Node* label = m_interfaceNode ? m_interfaceNode->getChildByTag(kTagPredelayLabel) : nullptr)
        label->setVisible(false);
    disarmWaveCall();
    openPauseScreen(!settings);
}

void GameGS::leavePause() {
    // The pause screen lies over the battle (or is about to): it fades and pops itself.
    Director* director = Director::getInstance();
    if (Scene* running = director->getRunningScene())
        for (Node* child : running->getChildren())
            if (auto* pause = dynamic_cast<GamePauseGS*>(child)) {
                pause->returnToBattle();
                return;
            }
}

void GameGS::waveCalled(int bonus, const Point& where) {
    disarmWaveCall();
    if (bonus <= 0) return;
    // Floating over the field, where the wave comes in.
    const float s = DesignScale;
    const Point at(std::min(std::max(where.x, 75.f * s), kFieldWidth * s - 75.f * s),
                   std::min(std::max(where.y, 75.f * s), designHeight() - 75.f * s));
    createAddMoneyNode(unsigned(bonus), at);
}

void GameGS::towerChanged(mlTower* tower) {
    if (!tower) return;
    // A tower that aims otherwise than first says so under itself.
    Node* old = tower->getChildByTag(kTagTargetMark);
    if (tower->getTargetMode() == TargetMode::first) {
        if (old) old->removeFromParent();
    } else {
        auto* mark = dynamic_cast<LabelBMFont*>(old);
        if (!mark) {
            mark = LabelBMFont::create("", kFontArial, 0, TextAlignment::Center);
            mark->setPosition(0, -52.f * DesignScale);
            tower->addChild(mark, 100, kTagTargetMark);
            // Its own menu, open now, names the choice already.
            mark->setVisible(!(m_menuInfoTower && m_menuInfoTower->getParent() && m_menuInfoTower->getObject() == tower));
        }
        mark->setString(text(targetText(tower->getTargetMode())));
    }
    if (m_menuInfoTower && m_menuInfoTower->getObject() == tower) m_menuInfoTower->refresh();
}

// ---------------------------------------------------------------- calling a wave early

bool GameGS::isOnWaveIcon(const Point& world) const {
    if (!m_interfaceNode) return false;
    const float reach = kWaveIconReach * DesignScale;
    for (Node* child : m_interfaceNode->getChildren())
        if (child->getTag() == WaveAnnouncer::kTagIcon && (child->getPosition() - world).lengthSquared() <= reach * reach)
            return true;
    return false;
}

void GameGS::onWaveIconTapped() {
    if (!m_board.canCallWave()) return;
    // One tap only arms the icons (an accidental tap does nothing); the second calls the wave.
    if (isWaveCallArmed()) {
        issue(BattleCommand::callWave());
        return;
    }
    m_waveArmed = kWaveArmSeconds;
    Point centre;
    int count = 0;
    for (Node* child : m_interfaceNode->getChildren())
        if (child->getTag() == WaveAnnouncer::kTagIcon) {
            centre += child->getPosition();
            ++count;
        }
    if (count == 0) return;
    centre = centre * (1.f / float(count));
    // Beside the icons, towards the middle of the field so that it never leaves the screen.
    LabelBMFont* label = LabelBMFont::create("", kFontButtons, 0, TextAlignment::Center);
    const float side = centre.y > designHeight() / 2 ? -1.f : 1.f;
    label->setPosition(centre + Point(0, side * 72.f * DesignScale));
    m_interfaceNode->addChild(label, WaveAnnouncer::kZIcon + 1, kTagEarlyBonus);
    updateWaveCall(0.f);
}

void GameGS::disarmWaveCall() {
    m_waveArmed = 0.f;
    if (m_interfaceNode) m_interfaceNode->removeChildByTag(kTagEarlyBonus);
}

void GameGS::updateWaveCall(float dt) {
    // A press held on the icons calls the wave without a second tap.
    if (m_waveIconTouch >= 0 && m_waveIconHeld >= 0.f) {
        m_waveIconHeld += dt;
        if (m_waveIconHeld >= kWaveHoldSeconds) {
            m_waveIconHeld = -1.f;   // once per press
            if (m_board.canCallWave()) queueCommand(BattleCommand::callWave());
        }
    }
    if (!isWaveCallArmed()) return;
    m_waveArmed -= dt;
    if (m_waveArmed <= 0.f || !m_board.canCallWave()) {
        disarmWaveCall();
        return;
    }
    // The armed icons show what calling now would pay.
    if (auto* label = dynamic_cast<LabelBMFont*>(m_interfaceNode->getChildByTag(kTagEarlyBonus)))
        label->setString("+" + std::to_string(m_board.earlyCallBonus()));
}
