/*
 * Runs the level map: a strip of island packs that fingers and arrows move sideways, with a side
 * menu and a top bar over it. The strip's offset is the state the rest follows: 0 brings the first
 * pack to the middle, and each further pack lies another half design width to the left. Arrow
 * moves, the snap after a touch and entering the screen lead to enablePack, which derives the
 * current pack and the buttons' states from that offset. While the map is on screen, update sizes
 * and shades the packs by their distance from the middle. A level starts by building and loading
 * the battle, then pushing the garage that is handed it.
 */
#include "scenes/MapLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/GameBoard.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Touch.h"
#include "scenes/Encyclopedia.h"
#include "scenes/Garage2.h"
#include "scenes/GameGS.h"
#include "scenes/GameMenu.h"
#include "scenes/LevelPack.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/NoteBanner.h"
#include "support/AudioEngine.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace platform;

namespace {

// The map constructed last. The pointer does not own it; the destructor clears it.
MapLayer* mapLayer_instance = nullptr;

constexpr int kZControls = 2;
// The encyclopedia's button in the top bar, right of the arrows.
const Point kEncyclopediaButton(700.f, 720.f);
constexpr int kZNote = 3;
constexpr int kZStrip = 0;
// Depth within the strip, not the layer: the touch area lies behind the packs.
constexpr int kZTouchArea = -1;
constexpr uint8_t kStripOpacity = 128;
constexpr uint8_t kTouchAreaOpacity = 1;
// The strip's x sits this far left of its offset; the packs sit this far left of the middle.
constexpr float kStripShift = 75.f;
constexpr float kPackShift = 112.f;
// enablePack divides the offset by this (times the design scale), not by half the width.
constexpr float kPackDetectStep = 512.f;
constexpr float kScrollDuration = 0.25f;
constexpr float kSnapDuration = 0.2f;
constexpr float kMinPackScale = 0.6f;

}  // namespace

// For callers that know a map exists; getInstanceOrNull is for those that cannot be sure.
MapLayer* MapLayer::getInstace() {
    ML_ASSERT(mapLayer_instance);
    return mapLayer_instance;
}

MapLayer* MapLayer::getInstanceOrNull() { return mapLayer_instance; }

bool MapLayer::levelExists(int level) {
    // The sign is tested first, so the "no level" index of -1 never reaches the file name.
    return level >= 0 && FileUtils::getInstance()->isFileExist(kPathLevelPrefix + intToStr(level) + ".xml");
}

MapLayer::MapLayer() {
    mapLayer_instance = this;
    // A restarted battle comes back to the map, which opens the same level through the garage.
    GameGS::setRestartHandler([](int level) {
        // The map is looked up when the restart happens, not captured here, so the handler holds
        // no pointer that could outlive it. With no map the battle is started directly.
        if (MapLayer* map = getInstanceOrNull()) map->fastStartGame(level);
        else GameGS::startLevel(level);
    });
}

MapLayer::~MapLayer() {
    // A newer map may have taken over the pointer and the handler already; an older one being
    // destroyed must then leave both alone.
    if (mapLayer_instance == this) {
        mapLayer_instance = nullptr;
        GameGS::setRestartHandler(nullptr);
    }
}

bool MapLayer::init() {
    if (!Layer::init()) return false;
    createBG();
    createFrame();
    // Comes before createStrip, which ends in enablePack: that sets the "Game" button and the
    // arrows, and passes over them while they are still null.
    createMenu();
    createStrip();

    m_title = LabelBMFont::create(text(kTextLevels), kFontButtons);
    addChild(m_title, kZControls);
    design();
    return true;
}

// The distance between neighbouring packs, and so the length of one scroll step.
float MapLayer::halfWidth() const { return designWidth() / 2.f; }

void MapLayer::createMenu() {
    m_gameMenu = GameMenu::create(GameMenu::AlignRight);
    m_gameMenu->setBorderBottom(5.f * DesignScale);
    m_gameMenu->setSpaceY(25.f * DesignScale);
    m_gameMenu->push(text(kTextBack), false, [] { Director::getInstance()->popScene(); });
    m_gameMenu->push(text(kTextGarage), false, [this] { openGarage(); });
    m_gameButton = m_gameMenu->push(text(kTextGame), false, [this] { startCurrentLevel(); });
    ML_ASSERT(m_gameButton);
    // A greyed "Game" while the island in the middle has no open level.
    const Color3B grey(128, 128, 128);
    if (Node* disabled = m_gameButton->getDisabledImage()) {
        disabled->setOpacity(128);
        disabled->setColor(grey);
    }
    if (LabelBMFont* caption = m_gameButton->getLabelDisabled()) {
        caption->setOpacity(64);
        caption->setColor(grey);
    }
    addChild(m_gameMenu, kZControls);

    auto click = [] { AudioEngine::shared()->playEffect(kSoundButtonClick, false); };
    auto picture = [](const std::string& name) { return ImageManager::sprite(name); };
    m_leftArrow = MenuItemSprite::create(picture(kPathButtonScrollLeftNormal), picture(kPathButtonScrollLeftSelected),
                                         picture(kPathButtonScrollLeftDisabled), [this, click](MenuItem*) {
                                             click();
                                             scroll(-1);
                                         });
    m_rightArrow = MenuItemSprite::create(picture(kPathButtonScrollRightNormal), picture(kPathButtonScrollRightSelected),
                                          picture(kPathButtonScrollRightDisabled), [this, click](MenuItem*) {
                                              click();
                                              scroll(1);
                                          });
    ML_ASSERT(m_leftArrow && m_rightArrow);
    m_leftArrow->setName("left arrow");
    m_rightArrow->setName("right arrow");
    m_leftArrow->setTag(kTagArrowLeft);
    m_rightArrow->setTag(kTagArrowRight);
    m_arrowMenu = Menu::create({m_leftArrow, m_rightArrow});
    addChild(m_arrowMenu, kZControls);

    // In the top bar, right of the arrows: the creeps met and the towers.
    m_encyclopediaButton = MenuItemImageWithText::create(kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons,
                                                         text(kTextEncyclopedia), [this, click](MenuItem*) {
                                                             click();
                                                             openEncyclopedia();
                                                         });
    ML_ASSERT(m_encyclopediaButton);
    m_encyclopediaButton->setPosition(kEncyclopediaButton * DesignScale);
    Menu* encyclopedia = Menu::create({m_encyclopediaButton});
    addChild(encyclopedia, kZControls);
}

void MapLayer::openEncyclopedia() { Director::getInstance()->pushScene(Encyclopedia::createScene()); }

// Builds the strip and its packs, leaves the first pack enabled and starts listening for touches.
// The packs are children of the strip, so moving the strip moves them all.
void MapLayer::createStrip() {
    const float s = DesignScale, W = designWidth(), H = designHeight();
    m_strip = Node::create();
    // The strip's own opacity leaves the islands on it untouched.
    m_strip->setCascadeOpacityEnabled(false);
    m_strip->setOpacity(kStripOpacity);
    m_strip->setAnchorPoint(Vec2(0.f, 0.5f));
    // This x is offset 0, the first pack in the middle; getStripOffset and setStripOffset add and
    // remove the same shift.
    m_strip->setPosition(-kStripShift * s, H / 2.f - kStripShift * s);
    addChild(m_strip, kZStrip);

    for (int i = 0; i < kIslandCount; ++i) {
        LevelPack* pack = buildLevelPack(i);
        ML_ASSERT(pack);
        // With a design width of 1024 and a scale of 1, three packs stand at x 400, 912 and 1424.
        pack->setPosition(W / 2.f - kPackShift * s + float(i) * W / 2.f, 0.f);
        m_strip->addChild(pack);
        // Needed before enablePack below, which asks the pack for its current level.
        pack->updateLocations();
        // enablePack only switches a pack on, so they all start switched off.
        pack->setEnabled(false);
        m_packs.push_back(pack);
    }
    enablePack();
    m_scrollMax = 0.f;
    m_scrollMin = 1.f + (1.f - float(m_packs.size())) * W / 2.f;

    m_touchArea = ImageManager::sprite(kPathSquare);
    // The touch area travels with the strip and is stretched over one design width for each pack.
    // Its box decides in onTouchBegan whether a finger may drive the strip.
    m_touchArea->setAnchorPoint(Vec2(0.f, 0.5f));
    m_touchArea->setScale(float(m_packs.size()) * W, H);
    m_touchArea->setOpacity(kTouchAreaOpacity);
    m_strip->addChild(m_touchArea, kZTouchArea);

    m_touchListener = EventListenerTouchOneByOne::create();
    // A finger the strip has claimed goes no further down; the map itself hands its moves and its
    // release to the packs.
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    m_touchListener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    m_touchListener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    m_touchListener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

// ---------------------------------------------------------------- levels

void MapLayer::startLevel(int level) {
    // One battle at a time: while one exists, a further tap or restart request is ignored.
    if (GameGS::getInstance()) return;
    // Islands whose levels are still being made keep their markers, but a level without its file
    // has nothing to play: the tap is ignored.
    if (!levelExists(level)) {
        Log::print("MapLayer: no level file for level %d", level);
        showNote(text(kTextLevelMissing));
        return;
    }
    setCurrentLevel(level);
    // The order matters: createScene has to come first for getInstance to have a battle to return,
    // and the board is loaded before the garage receives the scene.
    Scene* battle = GameGS::createScene();
    GameGS::getInstance()->getGameBoard()->loadLevel(level);
    Scene* garage = Garage2::createScene(battle, text(kTextGame));
    Director::getInstance()->pushScene(garage);
}

// Only notes the request. The level starts from update, which is scheduled between onEnter and
// onExit, so the garage is pushed when the map is back on screen.
void MapLayer::fastStartGame(int level) {
    setCurrentLevel(level);
    m_fastStart = true;
}

void MapLayer::startCurrentLevel() {
    ML_ASSERT(m_currentPack);
    const int level = m_currentPack->getCurrentLevelIndex();
    // -1 comes from an island with no open level; there is nothing to start.
    if (level != -1) startLevel(level);
}

void MapLayer::showNote(const std::string& note) {
    // Over the middle of the map, clear of the side panel.
    NoteBanner::show(this, note, Vec2(kFieldCentre.x * DesignScale, Director::getInstance()->getVisibleSize().height / 2.f),
                     kZNote);
}

std::string MapLayer::getNote() const { return NoteBanner::shown(this); }

// Without a battle scene the garage is opened just for a visit, and its button says "back" instead
// of "game".
void MapLayer::openGarage() { Director::getInstance()->pushScene(Garage2::createScene(nullptr, text(kTextBack))); }

// ---------------------------------------------------------------- the strip

float MapLayer::getStripOffset() const { return m_strip->getPositionX() + kStripShift * DesignScale; }

void MapLayer::setStripOffset(float offset) { m_strip->setPositionX(offset - kStripShift * DesignScale); }

// Keeps a dragged strip between the offsets of the last and the first pack.
float MapLayer::clampOffset(float offset) const { return std::max(m_scrollMin, std::min(m_scrollMax, offset)); }

// Makes the pack at the strip's present offset the current one. It switches that pack on but no
// other off: scroll, the snapping move and onEnter disable the old pack before they come here.
void MapLayer::enablePack() {
    // Offsets run from 0 down to negative values, hence the negative divisor. The cast cuts off
    // the fraction: at scale 1, offset -1024 gives pack 2.
    int indexPack = int(getStripOffset() / (-kPackDetectStep * DesignScale));
    indexPack = std::min(indexPack, int(m_packs.size()) - 1);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
    ML_ASSERT(indexPack >=0 && indexPack < m_packs.size());
#pragma GCC diagnostic pop
    m_currentPack = m_packs[size_t(indexPack)];
    ML_ASSERT(m_currentPack);
    m_currentPack->setEnabled(true);
    if (m_gameButton) {
        // A level still without its file cannot be started either.
        const int level = m_currentPack->getCurrentLevelIndex();
        m_gameButton->setEnabled(level != -1 && levelExists(level));
    }
    if (m_arrowMenu) {
        // Undoes the lock that scroll puts on the arrows while the strip is moving.
        m_arrowMenu->setEnabled(true);
        // The arrow that leads off the strip is greyed.
        m_leftArrow->setEnabled(indexPack > 0);
        m_rightArrow->setEnabled(indexPack < int(m_packs.size()) - 1);
    }
    event_packDidEnabled(indexPack);
}

// Moves the strip by one pack, -1 to the left and 1 to the right. With a half width of 512 and a
// scale of 1, offset -512 is pack 1; a step right makes the target pack 2, offset -1024, which is
// a strip x of -1099.
void MapLayer::scroll(int to) {
    ML_ASSERT(to == -1 || to == 1);
    const int half = int(halfWidth());
    const int count = int(m_packs.size());
    const int current = int(getStripOffset()) / -half;
    if (current < 0 || current >= count) Log::print("Levels pack not detected");
    const int target = std::max(0, std::min(count - 1, current + to));
    // At either end the clamped target is the current pack, so nothing moves and nothing gets
    // disabled.
    if (target == current) return;

    // Pack and arrows stay off during the move; enablePack at the end of the sequence switches on
    // the new pack and the arrows again.
    if (m_currentPack) m_currentPack->setEnabled(false);
    m_arrowMenu->setEnabled(false);
    // An unfinished snap would otherwise pull the strip against the new move.
    m_strip->stopAllActions();
    const Vec2 destination(float(target * -half) - kStripShift * DesignScale, m_strip->getPositionY());
    m_strip->runAction(Sequence::create({EaseBackOut::create(MoveTo::create(kScrollDuration, destination)),
                                         CallFunc::create([this] { enablePack(); })}));
}

// Brings a released strip to a whole pack, in the direction the finger last moved.
void MapLayer::snapStrip() {
    const int half = int(halfWidth());
    const int offset = int(getStripOffset());
    if (offset % half == 0) {
        // Nothing to bring back (a tap, or a move stopped on a whole pack).
        enablePack();
        return;
    }
    // How far the strip is past the last whole pack. With a half width of 512, offset -700 gives
    // 188. A finger last moving right adds 188 and ends at -512; one moving left adds 188 - 512 =
    // -324 and ends at -1024.
    const int r = std::abs(offset) % half;
    const int by = m_lastDeltaX >= 0.f ? r : r - half;
    // No marker can be tapped while the strip slides; enablePack ends that state.
    if (m_currentPack) m_currentPack->setEnabled(false);
    const Vec2 to(float(offset + by) - kStripShift * DesignScale, m_strip->getPositionY());
    m_strip->runAction(Sequence::create({EaseBackOut::create(MoveTo::create(kSnapDuration, to)), CallFunc::create([this] {
                                             enablePack();
                                             AudioEngine::shared()->playEffect(kSoundLevelPackMoveEnded, false);
                                         })}));
}

// ---------------------------------------------------------------- touches

bool MapLayer::onTouchBegan(Touch* touch) {
    // One finger at a time drives the strip.
    if (m_touchId != -1) return false;
    // Node space takes out both the strip's offset and the area's stretching, which is why the
    // point is compared with the unscaled content size.
    const Vec2 local = m_touchArea->convertToNodeSpace(touch->getLocation());
    const Size area = m_touchArea->getContentSize();
    m_touchInside = Rect(0.f, 0.f, area.width, area.height).containsPoint(local);
    if (!m_touchInside) {
        // The marker a pack lit up for this finger goes dark again.
        for (LevelPack* pack : std::vector<LevelPack*>(m_packs)) pack->touchCancelled(touch);
        return false;
    }
    // The finger takes over a strip in motion. This also drops the enablePack waiting at the end
    // of that move; snapStrip sees to it again on release.
    m_strip->stopAllActions();
    m_touchId = touch->getId();
    m_packsCancelled = false;
    m_dragging = false;
    m_lastDeltaX = 0.f;
    return true;
}

void MapLayer::onTouchMoved(Touch* touch) {
    // Moves of other fingers do not count.
    if (!m_touchInside || touch->getId() != m_touchId) return;
    // Measured from where the finger first touched, so a slow drag counts as well. Once set, the
    // flag holds until release, even if the finger comes back.
    if (!m_dragging && touch->getLocation().distance(touch->getStartLocation()) > kDragDistance) m_dragging = true;
    if (!m_packsCancelled) {
        std::vector<LevelPack*> packs = m_packs;
        // The packs hear of a drag once, as a cancelled touch, and nothing more of this finger. A
        // marker pressed at the start of a drag is therefore not fired at its end.
        if (m_dragging) {
            for (LevelPack* pack : packs) pack->touchCancelled(touch);
            m_packsCancelled = true;
        } else {
            for (LevelPack* pack : packs) pack->touchMoved(touch);
        }
    }
    if (m_dragging) {
        const float dx = touch->getDelta().x;
        // Events without sideways movement keep the last direction, which snapStrip needs.
        if (dx != 0.f) m_lastDeltaX = dx;
        setStripOffset(clampOffset(getStripOffset() + dx));
    }
}

void MapLayer::onTouchEnded(Touch* touch) { finishTouch(touch, false); }

// A cancelled finger (the application left the screen) never fires a marker.
void MapLayer::onTouchCancelled(Touch* touch) { finishTouch(touch, true); }

// The common end of a touch: passes it to the packs unless a drag has already cancelled it there,
// resets the touch state and lets the strip snap. The tapped pack is chosen before the packs hear
// of the release, since it depends on no marker being lit at that moment.
void MapLayer::finishTouch(Touch* touch, bool cancelled) {
    if (touch->getId() != m_touchId) return;
    RefPtr<MapLayer> keep(this);   // a tap may start a level and take the map off the screen
    if (!m_packsCancelled && m_touchInside) {
        // A tap that lit no open marker may be on a locked one, which answers.
        RefPtr<LevelPack> tapped = m_currentPack && m_currentPack->isEnabled() && !m_currentPack->getSelectedItem()
                                       ? m_currentPack : nullptr;
        // Goes through a copy, so the loop stays valid even if a marker's handler changes m_packs.
        std::vector<LevelPack*> packs = m_packs;
        for (LevelPack* pack : packs) {
            if (cancelled) pack->touchCancelled(touch);
            else pack->touchEnded(touch);
        }
        if (tapped && !cancelled && !m_dragging) tapped->answerLockedTap(touch->getLocation());
    }
    m_touchInside = false;
    m_packsCancelled = false;
    m_dragging = false;
    // Frees the strip for the next finger; until then onTouchBegan turns others away.
    m_touchId = -1;
    setStripOffset(clampOffset(getStripOffset()));
    snapStrip();
}

// ---------------------------------------------------------------- on screen

void MapLayer::onEnter() {
    Layer::onEnter();
    m_gameMenu->setEnabled(true);
    m_backKey.listen(this, [] { Director::getInstance()->popScene(); });
    // onExit clears the pointer, so each entry registers one listener and no more.
    if (!m_keys) {
        m_keys = EventListenerKeyboard::create();
        m_keys->onKeyReleased = [this](KeyCode key, char character) {
            if (key == KeyCode::Character && (character == 'e' || character == 'E')) openEncyclopedia();
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keys, this);
    }
    // Also runs on the way back from a battle, so new wins and stars show. It has to precede
    // enablePack, which reads the packs' current levels.
    for (LevelPack* pack : m_packs) pack->updateLocations();
    AudioEngine::shared()->playMusic(kPathMusicMenu);

    // The island of the newest level goes to the middle.
    const int passed = UserData::level_getCountPassed();
    // With nine levels to an island, 12 passed levels give pack 1. All 27 passed would give 3,
    // which the limit brings back to 2, the last pack.
    const int k = std::min(passed / kLevelsPerIsland, int(m_packs.size()) - 1);
    // A move left over from the last visit would carry the strip away from the position set next.
    m_strip->stopAllActions();
    m_strip->setPosition(-kStripShift * DesignScale - float(k) * halfWidth(), designHeight() / 2.f - kStripShift * DesignScale);
    for (LevelPack* pack : m_packs) pack->setEnabled(false);
    enablePack();
    // Sized before the first frame is drawn, not only from the first update on.
    arrangePacks();
    scheduleUpdate();
}

void MapLayer::onExit() {
    unscheduleUpdate();
    m_backKey.stop();
    // The listener is dropped with the screen; the next onEnter makes a new one.
    if (m_keys) Director::getInstance()->getEventDispatcher()->removeEventListener(m_keys);
    m_keys = nullptr;
    Layer::onExit();
}

void MapLayer::update(float dt) {
    if (m_fastStart) {
        // Cleared before the attempt, so a level that cannot start is tried once and not on each
        // frame.
        m_fastStart = false;
        startLevel(m_currentLevel);
        return;
    }
    arrangePacks();
}

// Sizes and shades the packs by their distance from the middle, d. With a design width of 1024, a
// scale of 1 and offset 0, the packs are 112, 400 and 912 away and get the sizes 1, 256 / 400 =
// 0.64 and 0.6.
void MapLayer::arrangePacks() {
    const float W = designWidth();
    const float middle = m_strip->getPositionX() + kStripShift * DesignScale - W / 2.f;
    for (LevelPack* pack : m_packs) {
        // The pack in the middle is full size and full colour; the others shrink and darken.
        const float d = std::fabs(pack->getPositionX() + middle);
        float s = d < W / 4.f ? 1.f : d < W / 2.f ? (W / 4.f) / d : kMinPackScale;
        // The formula alone would fall to 0.5 just short of half the width; the lower limit holds
        // it at 0.6.
        s = std::max(kMinPackScale, std::min(1.f, s));
        pack->setScale(s);
        // The cube darkens faster than the size shrinks: size 0.64 leaves about 26 percent of the
        // colour, 0.6 about 22.
        pack->fade(100.f * s * s * s);
    }
}
