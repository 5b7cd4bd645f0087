#include "scenes/MainGS.h"

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "scenes/AudioMenu.h"
#include "scenes/BattleRecorder.h"
#include "scenes/GameMenu.h"
#include "scenes/LanguagePicker.h"
#include "scenes/LayerLoader.h"
#include "scenes/MapLayerIslands.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/NoteBanner.h"
#include "support/AudioEngine.h"
#include "support/Campaign.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

const std::string kPathInterfaceSheet = "plist/interface.plist";

// Once per process: cleared the first time the player leaves the main menu.
bool s_resourcesPending = true;

std::function<Scene*()>& levelMapScene() {
    static std::function<Scene*()> make = &MapLayerIslands::scene;
    return make;
}

// The two sheets of island N (1 to 3): its picture and its location masks.
std::string kBuildMapPlistIsland(int n) { return "plist/islands/island_" + intToStr(n) + ".plist"; }
std::string kBuildMapPlistIslandMask(int n) { return "plist/islands/island" + intToStr(n) + ".plist"; }

}  // namespace

Scene* MainGS::scene() {
    Scene* scene = Scene::create();
    if (MainGS* layer = MainGS::create()) scene->addChild(layer);
    return scene;
}

MainGS* MainGS::create() {
    auto* layer = new MainGS();
    return createAutoreleased(layer, layer->init());
}

void MainGS::setLevelMapScene(std::function<Scene*()> make) { levelMapScene() = std::move(make); }

bool MainGS::isResourcesPending() { return s_resourcesPending; }

void MainGS::setResourcesPending(bool pending) { s_resourcesPending = pending; }

std::vector<std::string> MainGS::resourceTextures() { return {kPathMap2_frame, kPathMap2_bg, kPathMap2_grid}; }

std::vector<std::string> MainGS::resourceSheets() {
    std::vector<std::string> sheets;
    for (int n = 1; n <= kIslandCount; ++n) {
        sheets.push_back(kBuildMapPlistIsland(n));
        sheets.push_back(kBuildMapPlistIslandMask(n));
    }
    for (const char* sheet : {"plist/creep.plist", "plist/towers.plist", "plist/mapscene.plist",
                              "plist/gamescene.plist", "plist/garage.plist", "plist/explosions.plist"})
        sheets.push_back(sheet);
    return sheets;
}

void MainGS::loadSheets() {
    ImageManager* images = ImageManager::shared();
    std::vector<std::string> sheets = resourceSheets();
    sheets.insert(sheets.begin(), "plist/interface.plist");
    for (const std::string& sheet : sheets)
        if (!images->sheetTexture(sheet) && FileUtils::getInstance()->isFileExist(sheet)) images->load_plist(sheet);
    setResourcesPending(false);
}

bool MainGS::init() {
    if (!Layer::init()) return false;
    // The menu's own pictures. The sheet is registered once per process, however many menus.
    if (!ImageManager::shared()->sheetTexture(kPathInterfaceSheet))
        ImageManager::shared()->load_plist(kPathInterfaceSheet);

    const Size visible = Director::getInstance()->getVisibleSize();
    Sprite* background = ImageManager::sprite(kPathMainBG);
    background->setPosition(visible.width / 2.f, visible.height / 2.f);
    addChild(background, -1);

    Sprite* title = ImageManager::sprite(kPathMainName);
    title->setPosition(visible.width / 2.f,
                       visible.height - 50.f * DesignScale - title->getContentSize().height / 2.f);
    addChild(title, -1);

    // The play picture goes through the texts so that a language can have its own.
    Language* texts = Language::shared();
    m_menu = GameMenu::create(GameMenu::AlignCenter);
    m_menu->setBorderBottom(35.f * DesignScale);
    MenuItem* play = m_menu->push("", kPlistInterface + texts->string(kButtonIdButtonMainPlayNormal),
                                  kPlistInterface + texts->string(kButtonIdButtonMainPlaySelect), false,
                                  [this] { pushGame(); });
    if (play) play->setName("play");
    // A battle that was left when the game last ended can be taken up where it was.
    m_continueButton = m_menu->push(texts->string("Continue"), false, [this] { continueBattle(); });
    m_continueButton->setVisible(BattleRecorder::hasSavedBattle());
    addChild(m_menu);

    // The language button in the bottom left corner, clear of the title.
    m_languageMenu = GameMenu::create(GameMenu::AlignLeft);
    m_languageMenu->setBorderX(30.f * DesignScale);
    m_languageMenu->setBorderBottom(30.f * DesignScale);
    m_languageButton =
        m_languageMenu->push(texts->nativeName(texts->currentId()), false, [this] { openLanguagePicker(); });
    addChild(m_languageMenu);

    m_audioMenu = AudioMenu::create();
    addChild(m_audioMenu);
    return m_audioMenu != nullptr && m_continueButton != nullptr && m_languageButton != nullptr;
}

void MainGS::setMenusEnabled(bool enabled) {
    m_menu->setEnabled(enabled);
    m_languageMenu->setEnabled(enabled);
    m_audioMenu->setEnabled(enabled);
}

void MainGS::openLanguagePicker() {
    if (!isRunning() || getChildByTag(kLanguagePickerTag)) return;
    LanguagePicker* picker = LanguagePicker::create([this] {
        showTexts();
        setMenusEnabled(true);
        listenBackKey();
    });
    if (!picker) return;
    setMenusEnabled(false);
    m_backKey.stop();
    addChild(picker, kLanguagePickerTag, kLanguagePickerTag);
}

void MainGS::showTexts() {
    Language* texts = Language::shared();
    m_continueButton->setText(texts->string("Continue"));
    m_languageButton->setText(texts->nativeName(texts->currentId()));
}

void MainGS::onEnter() {
    Layer::onEnter();
    showTexts();
    m_continueButton->setVisible(BattleRecorder::hasSavedBattle());
    AudioEngine::shared()->playMusic(kPathMusicMenu);
    setMenusEnabled(true);

    listenBackKey();
}

void MainGS::listenBackKey() {
    // The main menu is the bottom scene: popping it ends the run.
    m_backKey.listen(this, [] { Director::getInstance()->popScene(); });
}

void MainGS::onExit() {
    m_backKey.stop();
    Layer::onExit();
}

void MainGS::pushGame() {
    setMenusEnabled(false);
    if (s_resourcesPending) {
        s_resourcesPending = false;
        // The loader may finish after the menu has been taken down (the run ended meanwhile): the
        // menu is kept for the call and the map is opened only from a menu still on screen.
        RefPtr<MainGS> self(this);
        loadResources([self] {
            if (self->isRunning()) self->pushGameAfterLoading();
            else self->removeChildByTag(kLoaderTag);
        });
    } else {
        pushGameAfterLoading();
    }
}

void MainGS::continueBattle() {
    setMenusEnabled(false);
    RefPtr<MainGS> self(this);
    auto resume = [self] {
        self->removeChildByTag(kLoaderTag);
        if (!self->isRunning()) return;
        // The battle lies over the main menu and comes back to it when it ends.
        const bool started = BattleRecorder::continueSavedBattle([self](bool ok) {
            if (ok) return;
            Director::getInstance()->popToRootScene();
            self->showBattleNotContinued();
        });
        if (!started) {
            self->m_continueButton->setVisible(false);
            self->setMenusEnabled(true);
            self->showBattleNotContinued();
        }
    };
    if (s_resourcesPending) {
        s_resourcesPending = false;
        loadResources(resume);
    } else {
        resume();
    }
}

// Two lines to read: longer than the level map's one-line notes.
constexpr float kBattleNoteSeconds = 5.f;

void MainGS::showBattleNotContinued() {
    // The reason is in the log; the player learns that the battle is gone and where to go instead.
    const Size visible = Director::getInstance()->getVisibleSize();
    NoteBanner::show(this, Language::shared()->string(kTextBattleNotContinued),
                     Vec2(visible.width / 2.f, visible.height * 0.3f), kZNote, visible.width * 0.7f,
                     kBattleNoteSeconds);
}

std::string MainGS::getNote() const { return NoteBanner::shown(this); }

void MainGS::pushGameAfterLoading() {
    setMenusEnabled(false);
    removeChildByTag(kLoaderTag);
    const std::function<Scene*()>& make = levelMapScene();
    Scene* map = make ? make() : nullptr;
    if (!map) {
        // No level map in this build yet: stay on the menu, ready for another try.
        Log::print("MainGS: no level map to open");
        setMenusEnabled(true);
        return;
    }
    Director::getInstance()->pushScene(map);
}

void MainGS::loadResources(std::function<void()> done) {
    LayerLoader* loader = LayerLoader::create(resourceTextures(), std::move(done));
    if (!loader) return;
    loader->addPlists(resourceSheets());
    addChild(loader, kLoaderTag, kLoaderTag);
}
