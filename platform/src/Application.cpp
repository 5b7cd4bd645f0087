#include "platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/ApplicationDelegate.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/System.h"
#include "platform/TextureCache.h"
#include "platform/UserDefault.h"
#include "platform/Window.h"

#ifndef ISLE_SOURCE_RESOURCES
#define ISLE_SOURCE_RESOURCES ""
#endif

namespace platform {

void ApplicationDelegate::applicationDidEnterBackground() { Audio::getInstance()->pauseAll(); }
void ApplicationDelegate::applicationWillEnterForeground() { Audio::getInstance()->resumeAll(); }

namespace {

bool looksLikeResourceRoot(const std::string& path) {
    return FileUtils::fileExistsAtPath(path + "/lang/lang.xml") || FileUtils::fileExistsAtPath(path + "/.resources");
}

std::string findResourceRoot() {
    std::string exe = System::executableDir();
    for (const std::string& candidate : {exe + "Resources", exe + "../Resources", exe + "../../Resources",
                                         std::string(ISLE_SOURCE_RESOURCES)}) {
        if (!candidate.empty() && looksLikeResourceRoot(candidate)) return candidate;
    }
    return std::string(ISLE_SOURCE_RESOURCES);
}

}  // namespace

Application* Application::getInstance() {
    static Application app;
    return &app;
}

Application::Application() = default;
Application::~Application() = default;

void Application::setupServices(const Options& options) {
    m_options = options;
    Log::setVerbose(options.verbose);
    // --seed, else ISLE_SEED from the environment (the tests set it, so every run repeats), else
    // the clock.
    long seed = long(std::time(nullptr));
    if (options.seedGiven) seed = options.seed;
    else if (const char* env = std::getenv("ISLE_SEED")) seed = std::atol(env);
    srand48(seed);

    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(options.resources.empty() ? findResourceRoot() : options.resources);
    std::string data = options.dataDir.empty() ? System::userDataDir() : options.dataDir;
    if (!data.empty()) {
        FileUtils::createDirectories(data);
        files->setWritablePath(data);
        UserDefault::getInstance()->setFilePath(files->getWritablePath() + "settings.xml");
    } else {
        Log::print("warning: no folder for stored settings; progress is not kept");
    }
}

int Application::getFrameWidth() const {
    if (m_window) return int(m_window->getSizeInPixels().width);
    if (m_options.windowWidth > 0) return m_options.windowWidth;
    return m_options.small ? 683 : 1366;
}

int Application::getFrameHeight() const {
    if (m_window) return int(m_window->getSizeInPixels().height);
    if (m_options.windowHeight > 0) return m_options.windowHeight;
    return m_options.small ? 384 : 768;
}

bool Application::openWindow() {
    if (m_window) return true;
    WindowConfig config;
    config.width = getFrameWidth();
    config.height = getFrameHeight();
    config.headless = m_options.headless;
    config.fullscreen = m_options.fullscreen;
    m_window = Window::create(config);
    if (!m_window) return false;
    m_renderer = Renderer::create(*m_window);
    if (!m_renderer) {
        m_window.reset();
        return false;
    }
    Director* director = Director::getInstance();
    director->setRenderer(m_renderer.get());
    director->setFrameSize(m_window->getSizeInPixels());
    m_renderer->setDesignSize(director->getWinSize());
    return true;
}

void Application::closeWindow() {
    Director::getInstance()->setRenderer(nullptr);
    m_renderer.reset();
    m_window.reset();
}

void Application::setTextInputActive(bool on) {
    if (!m_window) return;
    if (on) m_window->startTextInput();
    else m_window->stopTextInput();
}

void Application::enterBackground(ApplicationDelegate& delegate) {
    if (m_inBackground) return;
    m_inBackground = true;
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    Director::getInstance()->pauseLoop();
    delegate.applicationDidEnterBackground();
}

void Application::enterForeground(ApplicationDelegate& delegate) {
    if (!m_inBackground) return;
    m_inBackground = false;
    Director::getInstance()->resumeLoop();
    delegate.applicationWillEnterForeground();
}

void Application::handleEvents(ApplicationDelegate& delegate) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    InputEvent e;
    while (m_window->pollEvent(e)) {
        auto design = [&]() {
            Vec2 px = e.pixel;
            if (e.normalized) {
                Size s = m_window->getSizeInPixels();
                px = Vec2(px.x * s.width, px.y * s.height);
            }
            return m_renderer->windowToDesign(px);
        };
        switch (e.type) {
            case InputEvent::Type::Quit: m_quit = true; break;
            case InputEvent::Type::Background: enterBackground(delegate); break;
            case InputEvent::Type::Foreground: enterForeground(delegate); break;
            case InputEvent::Type::Resized: director->setFrameSize(m_window->getSizeInPixels()); break;
            case InputEvent::Type::TouchDown: dispatcher->dispatchTouch(EventDispatcher::TouchPhase::Began, e.id, design()); break;
            case InputEvent::Type::TouchMove: dispatcher->dispatchTouch(EventDispatcher::TouchPhase::Moved, e.id, design()); break;
            case InputEvent::Type::TouchUp: dispatcher->dispatchTouch(EventDispatcher::TouchPhase::Ended, e.id, design()); break;
            case InputEvent::Type::TouchCancel: dispatcher->dispatchTouch(EventDispatcher::TouchPhase::Cancelled, e.id, design()); break;
            case InputEvent::Type::KeyDown: dispatcher->dispatchKey(e.key, e.character, true); break;
            case InputEvent::Type::KeyUp:
                dispatcher->dispatchKey(e.key, e.character, false);
                if (e.key == KeyCode::Backspace) dispatcher->dispatchDeleteBackward();
                break;
            case InputEvent::Type::Text: dispatcher->dispatchText(e.text); break;
            case InputEvent::Type::None: break;
        }
    }
}

int Application::run(ApplicationDelegate& delegate, const Options& options) {
    setupServices(options);

    if (!options.inputScript.empty()) {
        m_inputScript.reset(new InputScript());
        std::string error;
        if (!m_inputScript->load(options.inputScript, error)) {
            Log::print("%s", error.c_str());
            return 2;
        }
    }

    if (!openWindow()) return 1;
    TextureCache::getInstance()->setDeterministic(options.headless);
    // Headless runs open the dummy driver: sounds are played, silently.
    Audio::getInstance()->open();

    Director* director = Director::getInstance();
    // Headless runs draw only the frames they keep (the screenshot at the end).
    director->setDrawEnabled(!options.headless);

    if (!delegate.applicationDidFinishLaunching()) {
        closeWindow();
        return 1;
    }
    m_renderer->setDesignSize(director->getWinSize());

    const double interval = director->getAnimationInterval();
    double last = Window::now();
    while (!m_quit && !director->isEnding()) {
        handleEvents(delegate);
        if (m_quit) break;
        if (director->isLoopPaused()) {
            Window::sleep(0.05);
            last = Window::now();
            continue;
        }
        if (m_inputScript) m_inputScript->feed(director->getTotalTime(), interval, *director->getEventDispatcher());

        float dt = float(interval);
        if (!options.headless) {
            // Keep to 45 frames a second; a slow frame advances the clock by at most 1/15 s.
            double now = Window::now();
            double wait = interval - (now - last);
            if (wait > 0.001) Window::sleep(wait);
            now = Window::now();
            dt = float(std::min(now - last, 1.0 / 15.0));
            last = now;
        }
        director->stepFrame(dt);
        if (options.frames >= 0 && long(director->getTotalFrames()) >= options.frames) break;
    }

    if (!options.screenshot.empty() && !m_renderer->saveScreenshot(options.screenshot)) {
        Log::print("The screenshot was not written");
    }
    delegate.applicationWillTerminate();
    UserDefault* settings = UserDefault::getInstance();
    if (settings->isDirty()) settings->flush();
    director->reset();
    Audio::getInstance()->close();
    closeWindow();
    return 0;
}

}  // namespace platform
