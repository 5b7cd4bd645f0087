// GameGS: the windows laid over the battle — the pause screen, the dialog slot (the tower
// information card) and the results window. Kept apart from GameGS.cpp to keep that file to its
// battle duties.

#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RenderTexture.h"
#include "platform/Texture.h"
#include "scenes/BackKey.h"
#include "scenes/BattleRecorder.h"
#include "scenes/GameGS.h"
#include "scenes/GamePauseGS.h"
#include "scenes/IDialog.h"
#include "scenes/MenuCreateTower.h"
#include "scenes/MenuInfoTower.h"
#include "scenes/StatisticsWindow.h"
#include "scenes/Tutorial.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/resources.h"

using namespace platform;

void GameGS::openStatisticWindow(StatisticsInitParams* params) {
    if (m_statisticWindow || m_finished) return;
    // The battle stands still behind the results.
    unscheduleUpdate();
    setTouchEnabled(false);
    showSpeed(1);
    disarmWaveCall();
    if (m_topMenu) m_topMenu->setEnabled(false);
    // Nothing behind the results takes a tap or a key any more: no place stays selected for the
    // build menu, the tower menu and a tower card close, and the back key opens no pause screen.
    selectTowerPlace(nullptr);
    if (m_menuCreateTower) m_menuCreateTower->setEnabled(false);
    if (m_menuInfoTower) m_menuInfoTower->disappearance();
    showDialog(nullptr);
    if (m_backKey) m_backKey->setEnabled(false);

    ML_ASSERT(m_statisticWindow == nullptr);
    ML_ASSERT(params != nullptr);
    params->snapshotRect.size = Size(designWidth(), designHeight());
    m_finished = true;
    if (m_recorder) m_recorder->battleFinished();
    m_statisticWindow = StatisticsWindow::create(*params, this, 2.f);
    m_statisticWindow->setPosition(kFieldCentre * DesignScale);
    m_statisticWindow->setCallBackOnClose([this](MenuItem*) { closeStatisticWindow(true); });
    m_statisticWindow->setCallBackOnRestart([this](MenuItem*) { menuRestart(); });
    m_interfaceNode->addChild(m_statisticWindow, kZStatisticWindow);
    liftStatisticWindowAboveTutorial();
    m_statisticWindow->appearance(nullptr);

    AudioEngine::shared()->playEffect2(params->health > 0 ? kSoundGameFinishSuccess : kSoundGameFinishFailed);
}

void GameGS::closeStatisticWindow(bool exitToMap) {
    StatisticsWindow* window = m_statisticWindow;
    m_statisticWindow = nullptr;
    auto leave = [this, window, exitToMap] {
        if (m_topMenu) m_topMenu->setEnabled(true);
        if (window) window->removeFromParent();
        // The garage below pops itself once the battle is gone, back to the level map.
        if (exitToMap) Director::getInstance()->popScene();
    };
    if (window) window->disappearance(CallFunc::create(leave));
    else leave();
}

void GameGS::liftStatisticWindowAboveTutorial() {
    // The tutorial's last step stands in the lower left corner, over the window: the window
    // rises above the step's bubble so that the step hides neither its stars nor its buttons.
    ITutorialManager* tutorial = m_board.getTutorialManager();
    auto* step = tutorial ? dynamic_cast<Tutorial*>(tutorial->getCurrentEvent()) : nullptr;
    if (!m_statisticWindow || !step || !step->getBubble()) return;
    const MenuItemSprite* bubble = step->getBubble();
    const float top = bubble->convertToWorldSpace(Vec2(0.f, bubble->getContentSize().height)).y;
    const float lift = top + 8.f * DesignScale - m_statisticWindow->getControlsBottom();
    if (lift > 0.f) m_statisticWindow->setPositionY(m_statisticWindow->getPositionY() + lift);
}

void GameGS::menuPause(bool resumeOnly) { issue(BattleCommand::pause(!resumeOnly)); }

void GameGS::openPauseScreen(bool resumeOnly, TowerInfo* card) {
    // The whole scene, frozen into one picture for the pause screen to lie on.
    const Size visible = Director::getInstance()->getVisibleSize();
    RenderTexture* target = RenderTexture::create(int(visible.width), int(visible.height));
    RefPtr<Sprite> snapshot;
    if (target) {
        target->begin();
        target->visitNode(getParent() ? getParent() : this);
        target->end();
        snapshot = target->getSprite();
        snapshot->removeFromParentAndCleanup(false);
        if (Texture* texture = snapshot->getTexture()) texture->setSmooth(true);
    }
    Director::getInstance()->pushScene(GamePauseGS::createScene(resumeOnly, snapshot.get(), card));
}

void GameGS::showDialog(IDialog* dialog) {
    if (dialog == m_dialog) return;
    IDialog* old = m_dialog;
    unshowDialog(old);
    // The slot holds one reference on the dialog it shows.
    if (auto* held = dynamic_cast<Ref*>(dialog)) held->retain();
    if (auto* held = dynamic_cast<Ref*>(old)) held->release();
    m_dialog = dialog;
    if (m_dialog) m_dialog->appearance();
}

void GameGS::unshowDialog(IDialog* dialog) {
    if (dialog) dialog->disappearance();
}
