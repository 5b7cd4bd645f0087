#include "scenes/GamePauseGS.h"

#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "scenes/AudioMenu.h"
#include "scenes/GameGS.h"
#include "scenes/GameMenu.h"
#include "scenes/TowerInfo.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

void popScene() { Director::getInstance()->popScene(); }

}  // namespace

Scene* GamePauseGS::createScene(bool resumeOnly, Sprite* snapshot, TowerInfo* card) {
    Scene* scene = Scene::create();
    auto* layer = new GamePauseGS();
    bool result = layer->init(resumeOnly, snapshot, card);
    ML_ASSERT(result);
    scene->addChild(layer);
    layer->release();
    return scene;
}

GamePauseGS::~GamePauseGS() { removeAllChildren(); }

bool GamePauseGS::init(bool resumeOnly, Sprite* snapshot, TowerInfo* card) {
    if (!Layer::init()) return false;
    const float s = DesignScale;
    const Size visible = Director::getInstance()->getVisibleSize();

    m_shadow = ImageManager::shade(visible.width, visible.height, kShadowDark);
    addChild(m_shadow, 0);

    m_caption = LabelBMFont::create(text(kTextPause), kFontButtons);
    m_caption->setPosition(kFieldCentre.x * s, visible.height * 0.75f);
    addChild(m_caption, 10);

    createMenu();
    appearanceMenu(resumeOnly);
    // Without a snapshot the battle simply does not show through.
    if (snapshot) setBackGround(snapshot);
    if (card) {
        // A new enemy: its card in the middle of the field, the caption above it.
        m_card = card;
        // The card says what this pause is.
        m_caption->setVisible(false);
        card->setPosition(kFieldCentre * s + Vec2(0.f, 20.f * s));
        addChild(card, 20);
        card->setCallbackOnClosed([this](TowerInfo*) {
            m_card = nullptr;
            resume();
        });
        card->appearance();
    }
    return true;
}

void GamePauseGS::createMenu() {
    const float s = DesignScale;
    // The columns are centred on the screen; the offset moves them to the middle of the field.
    m_fullMenu = GameMenu::create(GameMenu::AlignCenter);
    m_fullMenu->setBorderBottom(30.f * s);
    m_fullMenu->setSpaceY(25.f * s);
    m_fullMenu->push(text(kTextExit), false, [this] { exit(); });
    m_fullMenu->push(text(kTextRestart), false, [this] { restart(); });
    m_fullMenu->push(text(kTextResume), false, [this] { resume(); });
    m_fullMenu->setPosition(Vec2(-171.f * s, 0.f));

    m_shortMenu = GameMenu::create(GameMenu::AlignCenter);
    m_shortMenu->setBorderBottom(30.f * s);
    m_shortMenu->setSpaceY(25.f * s);
    m_shortMenu->push(text(kTextResume), false, [this] { resume(); });
    m_shortMenu->setPosition(Vec2(-171.f * s, 0.f));

    m_audioMenu = AudioMenu::create();
    if (m_audioMenu) {
        m_audioMenu->setPosition(Vec2(-739.f * s, 0.f));
        addChild(m_audioMenu);
    }
}

void GamePauseGS::appearanceMenu(bool resumeOnly) {
    m_resumeOnly = resumeOnly;
    if (!resumeOnly && !m_fullMenu->getParent()) addChild(m_fullMenu.get());
    if (resumeOnly && m_fullMenu->getParent() == this) removeChild(m_fullMenu.get());
    if (resumeOnly && !m_shortMenu->getParent()) addChild(m_shortMenu.get());
    if (!resumeOnly && m_shortMenu->getParent() == this) removeChild(m_shortMenu.get());
}

void GamePauseGS::setBackGround(Sprite* sprite) {
    ML_ASSERT(m_background != sprite);
    if (m_background) removeChild(m_background);
    m_background = sprite;
    if (!sprite) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    sprite->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(sprite, -10);
}

void GamePauseGS::onEnter() {
    Layer::onEnter();
    m_fullMenu->setEnabled(true);
    m_shortMenu->setEnabled(true);
    AudioEngine::shared()->playEffect2(kSoundGamePauseOn);
    m_shadow->setOpacity(0);
    m_shadow->runAction(FadeTo::create(0.1f, m_resumeOnly ? kShadowLight : kShadowDark));

    m_backKey.listen(this, [this] { resume(); });
    m_backKey.listener()->setEnabled(!m_leaving);
}

void GamePauseGS::onExit() {
    m_backKey.stop();
    Layer::onExit();
}

bool GamePauseGS::leave() {
    if (m_leaving) return false;
    m_leaving = true;
    m_fullMenu->setEnabled(false);
    m_shortMenu->setEnabled(false);
    if (m_backKey.listener()) m_backKey.listener()->setEnabled(false);
    return true;
}

void GamePauseGS::resume() {
    // The battle's board takes the command (a log keeps it) and has the screen return.
    if (GameGS* battle = GameGS::getInstance())
        if (battle->getGameBoard()->execute(BattleCommand::resume())) return;
    returnToBattle();
}

void GamePauseGS::returnToBattle() {
    if (!leave()) return;
    AudioEngine::shared()->playEffect2(kSoundGamePauseOff);
    // The battle goes on once the shadow has lifted.
    m_shadow->stopAllActions();
    m_shadow->runAction(Sequence::create({FadeTo::create(0.1f, 0), CallFunc::create(popScene)}));
}

void GamePauseGS::restart() {
    if (!leave()) return;
    // The battle's own restart asks the level map for the same level again (through the restart
    // handler the map installs) once the battle is gone, and pops one scene: this one. The second
    // pop takes the battle away.
    if (GameGS* battle = GameGS::getInstance()) {
        battle->menuRestart();
        popScene();
        return;
    }
    // No battle below (never in the game): just leave it.
    popScene();
    popScene();
}

void GamePauseGS::exit() {
    if (!leave()) return;
    // Below the battle the garage pops itself, back to the level map.
    popScene();
    popScene();
}
