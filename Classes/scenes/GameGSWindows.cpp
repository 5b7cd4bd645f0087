// GameGS: the windows laid over the battle — the pause screen and the dialog slot (the tower
// information card). Kept apart from GameGS.cpp to keep that file to its battle duties.

#include "platform/Director.h"
#include "platform/MenuItemSprite.h"
#include "platform/RenderTexture.h"
#include "platform/Texture.h"
#include "scenes/GameGS.h"
#include "scenes/GamePauseGS.h"
#include "scenes/IDialog.h"
#include "scenes/StatisticsWindow.h"
#include "scenes/Tutorial.h"
#include "support/DesignScale.h"

using namespace platform;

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
