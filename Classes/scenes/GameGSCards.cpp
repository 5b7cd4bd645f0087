// The battle scene's creep cards: the first time a kind enters the field the battle pauses on its
// card, once ever. The pause goes through the board as a command, so a replay or a continued
// battle pauses at the same step and shows the same card. Kept apart from GameGS.cpp.

#include "scenes/GameGS.h"

#include "game/mlCreep.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "scenes/BattleRecorder.h"
#include "scenes/TowerInfo.h"
#include "support/DesignScale.h"
#include "support/Language.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace platform;

namespace {

GameGS::CardRule g_cardRule = GameGS::CardRule::Auto;

}  // namespace

void GameGS::setCreepCardRule(CardRule rule) { g_cardRule = rule; }

bool GameGS::creepCardsOpen() const {
    if (g_cardRule != CardRule::Auto) return g_cardRule == CardRule::On;
    // Headless runs, input scripts and runs cut at a frame count (tests, tools, winning scripts,
    // the page's test runs) play on undisturbed; a log played back brings its own pauses.
    const Options& options = Application::getInstance()->getOptions();
    if (options.headless || !options.inputScript.empty() || options.frames >= 0) return false;
    return m_recorder && m_recorder->getMode() == BattleRecorder::Mode::Record;
}

CreepCard::Figures GameGS::metFigures(const std::string& kind) const {
    // The first of the kind that came, on the field or gone: its wave's health and its reward.
    const mlCreep* met = nullptr;
    for (const mlObject* unit : m_board.getRemovedObjects())
        if (!met && GameBoard::isCreep(unit) && unit->getName() == kind) met = static_cast<const mlCreep*>(unit);
    for (const mlCreep* creep : m_board.getCreeps())
        if (!met && creep->getName() == kind) met = creep;
    CreepCard::Figures figures = CreepCard::catalogueFigures(kind);
    if (met) {
        figures.health = met->getHealthTotal();
        figures.rewardLow = figures.rewardHigh = int(met->getCost());
    }
    return figures;
}

void GameGS::creepEntered(mlCreep* creep) {
    if (!creep || !creepCardsOpen()) return;
    const std::string& kind = creep->getName();
    if (UserData::creep_isSeen(kind)) return;
    for (const std::string& waiting : m_pendingCards)
        if (waiting == kind) return;
    m_pendingCards.push_back(kind);
}

void GameGS::openDueCard() {
    if (m_pendingCards.empty() || m_board.isPaused() || m_board.isGameFinished()) return;
    Director* director = Director::getInstance();
    if (director->hasPendingSceneChanges() || director->getRunningScene() != getParent()) return;
    // A kind whose card was shown meanwhile (its companion's, say) is not shown twice.
    const std::string kind = m_pendingCards.front();
    m_pendingCards.erase(m_pendingCards.begin());
    if (!UserData::creep_isSeen(kind)) issue(BattleCommand::pauseForCard(kind));
}

void GameGS::showCreepCard(const std::string& kind) {
    UserData::creep_setSeen(kind);
    if (Node* label = m_interfaceNode ? m_interfaceNode->getChildByTag(kTagPredelayLabel) : nullptr)
        label->setVisible(false);
    disarmWaveCall();
    TowerInfo* card = CreepCard::create(kind, metFigures(kind), text(kTextCardNew));
    openPauseScreen(true, card);
}
