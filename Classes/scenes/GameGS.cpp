#include "scenes/GameGS.h"
#include "support/Random.h"

#include <algorithm>
#include <cstdlib>

#include "game/OutcryTimer.h"
#include "game/mlCreep.h"
#include "game/mlObject.h"
#include "game/mlTower.h"
#include "platform/Actions.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "platform/RenderTexture.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Sprite.h"
#include "scenes/BattleEffects.h"
#include "scenes/BattleRecorder.h"
#include "scenes/MenuCreateTower.h"
#include "scenes/MenuInfoTower.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/IDialog.h"
#include "scenes/ScoresNode.h"
#include "scenes/StatisticsWindow.h"
#include "scenes/Towerplace.h"
#include "scenes/WaveAnnouncer.h"
#include "support/AudioEngine.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

GameGS* gameGSInstance = nullptr;
// Depth of the next tree; every tree of a level takes the next one.
int treeDepthCounter = 0;

constexpr float kValue_interfaceBorder = 36.f;
// The widest the pulsing "Tap to continue" caption may grow: the field less a margin.
constexpr float kPredelayLabelWidth = 940.f;
// Touch hit-testing starts from this squared distance (2048²).
constexpr float kFarAway = 4194304.f;
// The tower menu stays inside these corners (times the design scale).
const Point minBorderForMenu(150.f, 200.f);
const Point maxBorderForMenu(875.f, 550.f);

std::function<void(int)>& restartHandler() {
    static std::function<void(int)> handler;
    return handler;
}

// Width and height of the design resolution.

// A picture by name, or null when neither a sheet frame nor a file of that name exists.
Sprite* tryPicture(const std::string& name) {
    if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(name)) return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);
}

// The level starts again once the battle scene has been popped (between two frames) and destroyed.
void startWhenGone(std::function<void(int)> handler, int level) {
    Director::getInstance()->getScheduler()->runOnMainThread([handler, level] {
        if (GameGS::instanceIsCreate()) startWhenGone(handler, level);
        else if (handler) handler(level);
        else GameGS::startLevel(level);
    });
}

float fraction() { return Random::looks().fraction(); }

void playEffect(const std::string& sound) { AudioEngine::shared()->playEffect2(sound); }

}  // namespace

// ---------------------------------------------------------------- the instance

Scene* GameGS::createScene() {
    ML_ASSERT(gameGSInstance == nullptr);
    Scene* scene = Scene::create();
    auto* layer = new GameGS();
    bool result = layer->init();
    ML_ASSERT(result);
    scene->addChild(layer);
    layer->release();
    return scene;
}

GameGS* GameGS::startLevel(int levelIndex) {
    Scene* scene = createScene();
    GameGS* battle = gameGSInstance;
    battle->getGameBoard()->loadLevel(levelIndex);
    Director::getInstance()->pushScene(scene);
    return battle;
}

void GameGS::setRestartHandler(std::function<void(int)> handler) { restartHandler() = std::move(handler); }

GameGS* GameGS::getInstance() { return gameGSInstance; }

bool GameGS::instanceIsCreate() { return gameGSInstance != nullptr; }

GameGS::GameGS() {
    ML_ASSERT(!gameGSInstance);
    m_worldLayer = Node::create();
    addChild(m_worldLayer, 0);

    ML_ASSERT(m_bg == nullptr);
    m_bg = RenderTexture::create(int(designWidth()), int(designHeight()));
    m_bg->getSprite()->setAnchorPoint(Vec2(0, 0));
    // Only the field shows: the interface panel covers the rest, and drawing it would cost a
    // quarter of the ground's fill every frame for nothing.
    m_bg->getSprite()->setTextureRect(Rect(0, 0, float(int(kFieldWidth * DesignScale)), float(int(designHeight()))));
    m_worldLayer->addChild(m_bg, -1);

    gameGSInstance = this;
    registerInstance(this);
    m_recorder.reset(new BattleRecorder(this));
}

bool GameGS::init() {
    if (!Layer::init()) return false;
    createInterface();
    m_objectLayer = Node::create();
    m_worldLayer->addChild(m_objectLayer, 1);

    // Every finger of one event at once.
    m_touchListener = EventListenerTouchAllAtOnce::create();
    m_touchListener->onTouchesBegan = [this](const std::vector<Touch*>& touches) { onTouchesBegan(touches); };
    m_touchListener->onTouchesEnded = [this](const std::vector<Touch*>& touches) { onTouchesEnded(touches); };
    m_touchListener->onTouchesCancelled = [this](const std::vector<Touch*>& touches) { onTouchesEnded(touches); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);

    m_backKey = EventListenerKeyboard::create();
    m_backKey->onKeyReleased = [this](KeyCode key, char) {
        if (key == KeyCode::Back) menuPause(false);
    };
    m_backKey->onKeyPressed = [this](KeyCode key, char character) { onHotkey(key, character); };
    m_backKey->setEnabled(false);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_backKey, this);

    // Command lines of an input script go to the board as they are, pause screen or not.
    Director::getInstance()->getEventDispatcher()->setCommandHandler([this](const std::string& text) {
        BattleCommand command;
        std::string error;
        if (!BattleCommand::parse(text, command, error)) Log::print("The command '%s' is not one: %s", text.c_str(), error.c_str());
        else if (std::string why; !m_board.execute(command, &why)) Log::print("The command '%s' is refused: %s", text.c_str(), why.c_str());
    });
    return true;
}

GameGS::~GameGS() {
    Director::getInstance()->getEventDispatcher()->setCommandHandler(nullptr);
    // The speed belongs to the battle; the screens after it run at the usual one.
    Application::getInstance()->setGameSpeed(1);
    // The log goes first: a battle that goes without being won, lost or kept was left.
    m_recorder.reset();
    // The board's teardown calls clear() back while this scene is still the registered one.
    m_board.clear();
    gameGSInstance = nullptr;
    unregisterInstance(this);
    if (m_menuCreateTower) m_menuCreateTower->release();
    if (m_menuInfoTower) m_menuInfoTower->release();
    m_menuCreateTower = nullptr;
    m_menuInfoTower = nullptr;
    if (auto* held = dynamic_cast<Ref*>(m_dialog)) held->release();
    m_dialog = nullptr;
}

void GameGS::createInterface() {
    const float s = DesignScale;
    const float W = designWidth(), H = designHeight();
    m_interfaceNode = Node::create();
    addChild(m_interfaceNode, kZInterface);

    if (Sprite* panel = tryPicture(kPathGameInterfacePanel)) {
        panel->setAnchorPoint(Vec2(1, 0));
        panel->setPosition(W, 0);
        m_interfaceNode->addChild(panel, kZInterfacePanel);
    }

    m_scoresNode = ScoresNode::create();
    const Size size = m_scoresNode->getContentSize();
    m_scoresNode->setPosition(kValue_interfaceBorder * s + size.width / 2 - size.height / 2,
                              H - kValue_interfaceBorder * s);
    m_interfaceNode->addChild(m_scoresNode);

    auto button = [](const std::string& normal, const std::string& selected, std::function<void()> tap) {
        MenuItemImageWithText* item = MenuItemImageWithText::create(normal, selected, kFontButtons, "",
                                                                    [tap](MenuItem*) {
                                                                        tap();
                                                                        playEffect(kSoundButtonClick);
                                                                    });
        ML_ASSERT(item);
        return item;
    };
    m_settingsButton = button(kPathButtonSettingsNormal, kPathButtonSettingsSelect, [this] { menuPause(false); });
    m_pauseButton = button(kPathButtonPauseNormal, kPathButtonPauseSelect, [this] { menuPause(true); });
    m_rateFastButton = button(kPathButtonRateFastNormal, kPathButtonRateFastSelect, [this] { menuNextSpeed(); });
    m_rateFast3Button = button(kPathButtonRateFast3Normal, kPathButtonRateFast3Select, [this] { menuNextSpeed(); });
    m_rateNormalButton = button(kPathButtonRateNormalNormal, kPathButtonRateNormalSelect, [this] { menuNextSpeed(); });
    m_settingsButton->setName("settings");
    m_pauseButton->setName("pause");
    m_rateFastButton->setName("speed 2");
    m_rateFast3Button->setName("speed 3");
    m_rateNormalButton->setName("speed 1");
    // A thumb's width apart, middle to middle, so that each keeps its whole hit area.
    m_settingsButton->setPosition(W - 264 * s, H - 65 * s);
    m_pauseButton->setPosition(W - 171 * s, H - 65 * s);
    for (MenuItem* speed : {m_rateFastButton, m_rateFast3Button, m_rateNormalButton})
        speed->setPosition(W - 78 * s, H - 65 * s);

    // The one speed button shown offers the next speed: 2, 3, then 1 again.
    m_topMenu = Menu::create({m_settingsButton, m_rateFastButton, m_rateFast3Button, m_rateNormalButton, m_pauseButton});
    m_topMenu->setPosition(0, 0);
    m_interfaceNode->addChild(m_topMenu, kZTopMenu);
    showSpeed(1);

    // The build menu stays for the scene's life; the tower menu joins the interface node when a
    // tower is tapped and leaves it when it closes.
    m_menuCreateTower = MenuCreateTower::create();
    m_menuCreateTower->retain();
    m_menuCreateTower->setPosition(0, 0);
    m_interfaceNode->addChild(m_menuCreateTower, kZBuildMenu);
    m_menuInfoTower = MenuInfoTower::create();
    m_menuInfoTower->retain();
}

// ---------------------------------------------------------------- decorations

Node* GameGS::createTree(int kind) {
    const float s = DesignScale;
    Node* tree = Node::create();
    const std::string picture = kPlistCreep + "tree" + intToStr(kind) + ".png";
    const int count = 3 + int(Random::looks().next() % 2);
    for (int i = 0; i < count; ++i) {
        // The draws come in this order whether or not the picture exists.
        const float x = float(Random::looks().next() % 41 - 20) * s;
        const float y = float(Random::looks().next() % 41 - 20) * s;
        const float d = 7.f + (2.f * fraction() - 1.f) * 3.5f;
        const float dx = float(Random::looks().next() % 7) - 3.5f;
        const float dy = float(Random::looks().next() % 7) - 3.5f;
        Sprite* sprite = tryPicture(picture);
        if (!sprite) continue;
        sprite->setPosition(x, y);
        tree->addChild(sprite, 0);
        sprite->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(d, Vec2(dx, dy)), MoveBy::create(d, Vec2(-dx, -dy))})));
    }
    return tree;
}

void GameGS::createDecorFromXmlNode(const pugi::xml_node& element, Node** outNode, std::string& outName, int& outZ) {
    ML_ASSERT(outNode && !*outNode);
    const std::string name = element.name();
    const size_t digit = name.find_first_of("0123456789");
    const std::string kind = name.substr(0, digit);
    const int number = digit == std::string::npos ? 0 : strToInt(name.substr(digit));

    const Point position(element.attribute("x").as_float(0) * DesignScale,
                         element.attribute("y").as_float(0) * DesignScale);
    outZ = element.attribute("z").as_int(0);
    if (kind == "tree") {
        *outNode = createTree(number);
        outZ = kZTreeLayer;
    } else {
        *outNode = tryPicture(kPlistCreep + kind + ".png");
        outZ = kZDecoration;
    }
    if (*outNode) {
        (*outNode)->setPosition(position);
        outName = kind + intToStr(number);
    }
}

// ---------------------------------------------------------------- level

void GameGS::loadLevel(int levelIndex, const pugi::xml_node& level) {
    const float s = DesignScale;
    // The ground picture is numbered from 1, the level files from 0.
    if (Sprite* ground = tryPicture("images/maps/map" + intToStr(levelIndex + 1) + ".jpg")) {
        ground->setAnchorPoint(Vec2(0, 0));
        m_bg->clear(1, 1, 1, 1);
        m_bg->begin();
        m_bg->visitNode(ground);
        m_bg->end();
    } else {
        m_bg->clear(1, 1, 1, 1);
    }

    for (pugi::xml_node element : level.child("decorations").children()) {
        if (element.type() != pugi::node_element) continue;
        Node* node = nullptr;
        std::string name;
        int z = 0;
        createDecorFromXmlNode(element, &node, name, z);
        if (!node) continue;
        if (z == kZTreeLayer) z = kZTreeLayer + treeDepthCounter++;
        addObject(node, z);
    }

    updateScoresCounter();
    updateWaveCounter();

    setTouchEnabled(true);
    setEnabled(false);
    createPredelayLabel();

    m_excludedTowers.clear();
    split(m_excludedTowers, level.attribute("exclude").as_string(""));
    if (m_menuCreateTower) m_menuCreateTower->setExcludedTowers(m_excludedTowers);

    LabelBMFont* island = LabelBMFont::create(text(kTextIsland + intToStr(levelIndex / kLevelsPerIsland)), kFontButtons,
                                              0, TextAlignment::Left);
    island->setPosition(1195 * s, 100 * s);
    m_interfaceNode->addChild(island, kZCaptions);
    LabelBMFont* location = LabelBMFont::create(
        text("#" + kTextLocation + "#:") + " " + intToStr(levelIndex % kLevelsPerIsland + 1), kFontArial, 0, TextAlignment::Left);
    location->setPosition(1195 * s, 65 * s);
    m_interfaceNode->addChild(location, kZCaptions);

    // In the first level towers cannot be sold.
    if (levelIndex == 0 && m_menuInfoTower) m_menuInfoTower->disabelSellButton(true);
}

void GameGS::createPredelayLabel() {
    LabelBMFont* label = LabelBMFont::create(text(kTextTapToContinue), kFontArialBig, 0, TextAlignment::Left);
    // Even at the top of its pulse (1.2) the caption keeps a margin inside the field.
    label->setFitWidth(kPredelayLabelWidth / 1.2f * DesignScale);
    label->setPosition(kFieldCentre * DesignScale);
    m_interfaceNode->addChild(label, kZPredelayLabel, kTagPredelayLabel);
    label->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f)})));
}

void GameGS::startGame() {
    // The first tap of a level only starts the battle.
    if (m_interfaceNode) m_interfaceNode->removeChildByTag(kTagPredelayLabel);
    playEffect(kSoundGameStart);
    setEnabled(true);
    m_started = true;
    scheduleUpdate();
}

void GameGS::update(float dt) {
    // Paused, the battle stands still from the command's step on (the pause screen comes over it
    // between frames, which a replay need not match).
    if (m_board.isPaused()) return;
    m_battleTime += dt;
    m_board.update(dt);
    // Which engines sound follows the creeps a few times a second, listened from the field's middle.
    if (++m_engineTurn % kEngineTurns == 0) {
        AudioEngine* audio = mlSinglton<AudioEngine>::shared();
        for (const mlCreep* creep : m_board.getCreeps())
            if (int id = creep->getEngineSound()) audio->moveEngine(id, creep->getPositionX(), creep->getPositionY());
        audio->setListener(kFieldCentre.x, kFieldCentre.y);
        audio->updateEngines();
    }
    updateWaveCall(dt);
    openDueCard();
}

// ---------------------------------------------------------------- units on the field

void GameGS::addObject(Node* node, int z) {
    if (!m_objectLayer || !node) return;
    if (z == kZTreeLayer) {
        Node* trees = m_objectLayer->getChildByTag(kTagTreeLayer);
        if (!trees) {
            trees = Node::create();
            m_objectLayer->addChild(trees, kZTreeLayer, kTagTreeLayer);
        }
        trees->addChild(node, kZTreeLayer + treeDepthCounter++);
        return;
    }
    m_objectLayer->addChild(node, z);
}

void GameGS::removeObject(Node* node) {
    if (m_objectLayer && node && node->getParent() == m_objectLayer) m_objectLayer->removeChild(node, true);
}

mlObject* GameGS::getObjectInLocation(const Point& point) {
    if (!m_objectLayer) return nullptr;
    mlObject* found = nullptr;
    float best = kFarAway;
    for (Node* child : m_objectLayer->getChildren()) {
        auto* unit = dynamic_cast<mlObject*>(child);
        if (!unit || !checkPointInNode(unit, point)) continue;
        const float distance = (unit->getPosition() - point).lengthSquared();
        if (distance < best) {
            best = distance;
            found = unit;
        }
    }
    return found;
}

// ---------------------------------------------------------------- tower places

int GameGS::getTowerPlaceIndex(const Point& point) {
    int index = -1;
    float best = 999999.f;
    for (size_t i = 0; i < m_towerPlaces.size(); ++i) {
        float distance = 0;
        if (m_towerPlaces[i]->checkClick(point, distance) && distance < best) {
            best = distance;
            index = int(i);
        }
    }
    return index;
}

Towerplace* GameGS::getTowerPlaceInLocation(const Point& point) {
    const int index = getTowerPlaceIndex(point);
    return index < 0 ? nullptr : m_towerPlaces[size_t(index)];
}

Towerplace* GameGS::addTowerPlace(const Point& point) {
    if (getTowerPlaceIndex(point) != -1) return nullptr;
    Towerplace* place = Towerplace::create(point);
    m_towerPlaces.push_back(place);
    addObject(place, kZTowerPlace);
    return place;
}

void GameGS::eraseTowerPlace(Node* place) {
    if (!place) return;
    const Point position = place->getPosition();
    for (auto i = m_towerPlaces.begin(); i != m_towerPlaces.end(); ++i) {
        if (*i != place) continue;
        // The mark goes with the selection, whichever place carried it.
        if (m_selectedTowerPlace) m_selectedTowerPlace->unselected();
        m_selectedTowerPlace = nullptr;
        m_towerPlaces.erase(i);
        place->removeFromParent();
        break;
    }
    markTowerPlaceOnLocation(position);
}

void GameGS::markTowerPlaceOnLocation(const Point& point) { selectTowerPlace(getTowerPlaceInLocation(point)); }

void GameGS::selectTowerPlace(Towerplace* place) {
    if (m_selectedTowerPlace) m_selectedTowerPlace->unselected();
    m_selectedTowerPlace = place;
    if (m_selectedTowerPlace) m_selectedTowerPlace->selected();
    // The build menu offers towers only while a place is selected.
    if (m_menuCreateTower) m_menuCreateTower->setActived(m_selectedTowerPlace != nullptr);
}

void GameGS::onClickByTowerPlace(Towerplace* place) {
    playEffect(kSoundGameTowerPlaceSelect);
    if (m_menuCreateTower) m_menuCreateTower->setClickPoint(place->getPosition());
    const int index = m_board.getPlaceIndex(place->getPosition());
    if (index >= 0) issue(BattleCommand::select(index));
    else m_board.tut_onSelectTowerPlace(place);
}

void GameGS::onClickByObject(mlObject* unit) {
    if (!GameBoard::isTower(unit)) return;
    playEffect(kSoundGameTowerSelect);
    // The menu stays inside the corners: x is limited from above first, then from below.
    const Point at = unit->getPosition(), low = minBorderForMenu * DesignScale, high = maxBorderForMenu * DesignScale;
    const Point menuPosition(std::max(std::min(at.x, high.x), low.x), std::max(std::min(at.y, high.y), low.y));
    auto* tower = dynamic_cast<mlTower*>(unit);
    if (tower && m_menuInfoTower) {
        m_menuInfoTower->setObject(tower);
        if (!m_menuInfoTower->getParent() && m_interfaceNode) m_interfaceNode->addChild(m_menuInfoTower, 0);
        m_menuInfoTower->setPosition(menuPosition);
        m_menuInfoTower->appearance();
    }
    if (!tower) return;
    const int index = m_board.getPlaceOfTower(tower);
    if (index >= 0) issue(BattleCommand::select(index));
    else m_board.tut_onSelectTower(tower);
}

// ---------------------------------------------------------------- interface

MenuCreateTower* GameGS::getMenuCreateTower() { return m_menuCreateTower; }

void GameGS::menuNextSpeed() { issue(BattleCommand::setSpeed(m_board.getSpeed() % BattleCommand::kMaxSpeed + 1)); }

void GameGS::speedChanged(int speed) {
    playEffect(speed > 1 ? kSoundGameFastModeOn : kSoundGameFastModeOff);
    showSpeed(speed);
}

void GameGS::showSpeed(int speed) {
    // Every step runs as it would at speed 1, only more of them to a frame: the interface's
    // actions too.
    Application::getInstance()->setGameSpeed(speed);
    if (m_rateFastButton) m_rateFastButton->setVisible(speed == 1);
    if (m_rateFast3Button) m_rateFast3Button->setVisible(speed == 2);
    if (m_rateNormalButton) m_rateNormalButton->setVisible(speed >= 3);
}

// menuPause, showDialog, unshowDialog and the results window: GameGSWindows.cpp; the touches
// and keys: GameGSCommands.cpp.

void GameGS::menuRestart() {
    closeStatisticWindow(false);
    const int level = m_board.getCurrentLevelIndex();
    Director::getInstance()->popScene();
    startWhenGone(restartHandler(), level);
}

// ---------------------------------------------------------------- platform call-backs

void GameGS::onEnter() {
    Layer::onEnter();
    AudioEngine::shared()->playMusic(kPathMusicGame);
    if (m_interfaceNode)
        if (Node* label = m_interfaceNode->getChildByTag(kTagPredelayLabel)) label->setVisible(true);
    mlSinglton<OutcryTimer>::shared()->start();
    if (m_backKey) m_backKey->setEnabled(true);
    if (m_recorder) m_recorder->battleEntered();
}

void GameGS::onExit() {
    mlSinglton<OutcryTimer>::shared()->stop();
    if (m_backKey) m_backKey->setEnabled(false);
    Layer::onExit();
}

// The board's requests for visible effects and counters: GameGSEffects.cpp.

// ---------------------------------------------------------------- teardown

void GameGS::clear() {
    m_statisticWindow = nullptr;
    if (m_bg) m_bg->removeFromParent();
    m_bg = nullptr;

    if (m_objectLayer) {
        m_objectLayer->removeAllChildren();
        m_objectLayer->removeFromParent();
    }
    m_objectLayer = nullptr;

    m_towerPlaces.clear();
    m_fragments.clear();
    m_selectedTowerPlace = nullptr;
    if (m_menuInfoTower) {
        m_menuInfoTower->setObject(nullptr);
        m_menuInfoTower->disappearance();
    }

    showSpeed(1);
    updateScoresCounter();

    unscheduleUpdate();
    treeDepthCounter = 0;
    if (m_interfaceNode) m_interfaceNode->removeChildByTag(kTagPredelayLabel);

    removeAllChildren();
    m_worldLayer = nullptr;
    m_interfaceNode = nullptr;
    m_scoresNode = nullptr;
    m_topMenu = nullptr;
    m_rateNormalButton = m_rateFastButton = m_rateFast3Button = m_pauseButton = m_settingsButton = nullptr;
    m_touches.clear();
}
