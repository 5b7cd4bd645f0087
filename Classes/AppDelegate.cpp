#include "AppDelegate.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "support/DesignScale.h"

using namespace platform;

bool AppDelegate::applicationDidFinishLaunching() {
    Application* app = Application::getInstance();
    Director* director = Director::getInstance();

    // Small screens use the half-size design and the half-size pictures of the "low" folder.
    DesignScale = designScaleForFrameWidth(app->getFrameWidth());
    if (DesignScale < 1.0f) FileUtils::getInstance()->setSearchPaths({"low"});
    director->setDesignResolutionSize(1366.f * DesignScale, 768.f * DesignScale);
    director->setAnimationInterval(1.f / 45.f);
    if (Renderer* r = app->getRenderer()) r->setDesignSize(director->getWinSize());

    director->runWithScene(Scene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Audio::getInstance()->pauseAllEffects();
    Audio::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Audio::getInstance()->resumeAllEffects();
    Audio::getInstance()->resumeBackgroundMusic();
}
