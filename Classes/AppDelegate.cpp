#include "AppDelegate.h"

#include "StartupCheck.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/Log.h"
#include "platform/Menu.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "scenes/BattleRecorder.h"
#include "scenes/GameGS.h"
#include "scenes/MainGS.h"
#include "support/DesignScale.h"
#include "support/Language.h"
#include "support/Random.h"

using namespace platform;

bool AppDelegate::applicationWillLaunch() {
    // The check looks at the files this run will read: on a small screen the half-size ones
    // first (a small screen's copy of the game may hold only those).
    if (designScaleForFrameWidth(Application::getInstance()->getFrameWidth()) < 1.0f)
        FileUtils::getInstance()->setSearchPaths({"low"});
    if (!sayProblems("cannot start", StartupCheck::run())) return false;
    // A page's files still on the way are checked once they are in; a bad one ends the run.
    if (!FileUtils::getInstance()->filesOnTheWay()) return true;
    FileUtils::getInstance()->whenFilesArrived([] {
        if (sayProblems("cannot go on", StartupCheck::run())) return;
        Application::getInstance()->setExitStatus(1);
        Director::getInstance()->end();
    });
    return true;
}

bool AppDelegate::sayProblems(const char* what, const std::vector<std::string>& problems) {
    if (problems.empty()) return true;
    std::string more;
    if (problems.size() > 1) more = " (and " + std::to_string(problems.size() - 1) + " more problems)";
    Log::print("isledefence: %s: %s%s", what, problems.front().c_str(), more.c_str());
    for (size_t i = 1; i < problems.size(); ++i) Log::verbose("isledefence: %s", problems[i].c_str());
    return false;
}

bool AppDelegate::applicationDidFinishLaunching() {
    Application* app = Application::getInstance();
    Director* director = Director::getInstance();
    // The application normally opens the window before the launch; a launch without one makes it.
    if (!app->getWindow() && !app->openWindow()) return false;

    // A seed given to the run fixes every battle's; a seed from the clock only starts the looks.
    if (app->isSeedFixed()) {
        Random::setSeed(app->getSeed());
    } else {
        Random::clearSeed();
        Random::looks().seed(app->getSeed());
    }

    // Small screens use the half-size design and the half-size pictures of the "low" folder.
    DesignScale = designScaleForFrameWidth(app->getFrameWidth());
    if (DesignScale < 1.0f) FileUtils::getInstance()->setSearchPaths({"low"});
    // The whole design area is always visible, scaled uniformly with borders where the window's
    // shape differs.
    director->setDesignResolutionSize(designWidth(), designHeight());
    // Every control is a thumb's size to touch, however small its picture.
    Menu::setMinimumHitSize(kThumbSize * DesignScale);
    // And every text fitted to its box stays readable: longer ones take more lines.
    LabelBMFont::setMinimumCapHeight(kReadableCapHeight);
    director->setAnimationInterval(1.f / 45.f);
    if (Renderer* r = app->getRenderer()) r->setDesignSize(director->getWinSize());

    director->runWithScene(MainGS::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // A phone may end a program in the background without a word: the battle is written first.
    if (BattleRecorder* log = BattleRecorder::current()) log->saveNow();
    Director::getInstance()->pauseLoop();
    Audio::getInstance()->pauseAllEffects();
    Audio::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->resumeLoop();
    Audio::getInstance()->resumeAllEffects();
    Audio::getInstance()->resumeBackgroundMusic();
}

void AppDelegate::applicationWillTerminate() {
    if (BattleRecorder* log = BattleRecorder::current()) log->keepOnQuit();
}

ApplicationDelegate::Screen AppDelegate::screenShowing() const {
    // A screen is the running scene's layer; the pause screen and the level map are scenes of
    // their own over the battle and the menu.
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return Screen::Other;
    for (Node* child : running->getChildren()) {
        if (dynamic_cast<MainGS*>(child)) return Screen::MainMenu;
        if (auto* battle = dynamic_cast<GameGS*>(child)) return battle->isFinished() ? Screen::Other : Screen::Battle;
    }
    return Screen::Other;
}

std::string AppDelegate::languageShowing() const { return Language::shared()->currentId(); }
