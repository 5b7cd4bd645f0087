#include "platform/Application.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/ApplicationDelegate.h"
#include "platform/BrowserLoop.h"
#include "platform/Audio.h"
#include "platform/AutoreleasePool.h"
#include "platform/DesignSize.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "platform/Survey.h"
#include "platform/System.h"
#include "platform/TextureCache.h"
#include "platform/UserDefault.h"
#include "platform/Window.h"

#ifndef ISLE_SOURCE_RESOURCES
#define ISLE_SOURCE_RESOURCES ""
#endif

namespace {

// Seconds of processor time the calling thread has used.
double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

namespace platform {

void ApplicationDelegate::applicationDidEnterBackground() { Audio::getInstance()->pauseAll(); }
void ApplicationDelegate::applicationWillEnterForeground() { Audio::getInstance()->resumeAll(); }

namespace {

// Either the language file or the .resources marker is enough to accept a folder.
bool looksLikeResourceRoot(const std::string& path) {
    return FileUtils::fileExistsAtPath(path + "/lang/lang.xml") || FileUtils::fileExistsAtPath(path + "/.resources");
}

// The game's files are looked for from the program's own folder: installed (games/ beside
// share/games/isledefence/), unpacked with a Resources folder beside it, or in a build tree; last,
// the source tree the program was built from.
std::string findResourceRoot() {
    // The relative candidates are appended without a separator, so this path has to end in a
    // slash.
    std::string exe = System::executableDir();
    for (const std::string& candidate : {exe + "../share/games/isledefence", exe + "Resources", exe + "../Resources",
                                         exe + "../../Resources", std::string(ISLE_SOURCE_RESOURCES)}) {
        if (candidate.empty() || !looksLikeResourceRoot(candidate)) continue;
        // Named without the "..", as messages show it.
        char resolved[PATH_MAX];
        return ::realpath(candidate.c_str(), resolved) ? std::string(resolved) : candidate;
    }
    // No candidate matched: the built-in path is returned unchecked, and it may be empty.
    return std::string(ISLE_SOURCE_RESOURCES);
}

// The window's size when none is asked for: the design size, or half of it on a small screen.
Size defaultFrameSize(bool small) { return small ? kDesignSize * 0.5f : kDesignSize; }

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
    // the clock (and then every battle takes its own seed from the clock).
    m_seedFixed = true;
    m_seed = options.seed;
    if (!options.seedGiven) {
        if (const char* env = std::getenv("ISLE_SEED")) m_seed = std::atol(env);
        else {
            m_seed = long(std::time(nullptr));
            m_seedFixed = false;
        }
    }
    srand48(m_seed);

    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(options.resources.empty() ? findResourceRoot() : options.resources);
    Log::verbose("The game's files: %s", files->getResourceRoot().c_str());
    std::string data = options.dataDir.empty() ? System::userDataDir() : options.dataDir;
    if (!data.empty()) FileUtils::createDirectories(data);
    if (!data.empty() && FileUtils::isDirectory(data) && ::access(data.c_str(), W_OK) != 0) {
        // A read-only folder: the progress it holds shows, and what changes is kept for this run only.
        Log::print("warning: the data folder %s cannot be written (read-only); its progress is shown, but progress "
                   "made now is not kept",
                   data.c_str());
        if (::access(data.c_str(), R_OK | X_OK) == 0)
            UserDefault::getInstance()->setReadOnlyFilePath(data + (data.back() == '/' ? "" : "/") + "settings.xml");
    } else if (!data.empty() && !FileUtils::isDirectory(data)) {
        // The game is played all the same, with its progress kept for this run only.
        Log::print("warning: the data folder %s cannot be written (not a folder); progress is not kept", data.c_str());
    } else if (!data.empty()) {
        files->setWritablePath(data);
        UserDefault::getInstance()->setFilePath(files->getWritablePath() + "settings.xml");
    } else {
        Log::print("warning: no folder for stored settings; progress is not kept");
    }
}

// An open window's real size wins, then the size asked for, then the default. openWindow() calls
// this before m_window exists and so gets the requested size.
int Application::getFrameWidth() const {
    if (m_window) return int(m_window->getSizeInPixels().width);
    if (m_options.windowWidth > 0) return m_options.windowWidth;
    return int(defaultFrameSize(m_options.small).width);
}

int Application::getFrameHeight() const {
    if (m_window) return int(m_window->getSizeInPixels().height);
    if (m_options.windowHeight > 0) return m_options.windowHeight;
    return int(defaultFrameSize(m_options.small).height);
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
        // Without this reset the next openWindow() would see a window and report success with no
        // renderer behind it.
        m_window.reset();
        return false;
    }
    Director* director = Director::getInstance();
    // The director gets a bare pointer while m_renderer keeps the ownership, so closeWindow() has
    // to clear it before the renderer goes.
    director->setRenderer(m_renderer.get());
    director->setFrameSize(m_window->getSizeInPixels());
    m_renderer->setDesignSize(director->getWinSize());
    return true;
}

void Application::closeWindow() {
    // Taken down in the reverse order of openWindow(): first the director's pointer, then the
    // renderer, then the window it was created from.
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
    // A repeated background event is ignored, so the delegate hears of each change once and its
    // two calls alternate.
    if (m_inBackground) return;
    m_inBackground = true;
    // Touches still held are cancelled before the loop pauses, since their release may never
    // arrive while the game is in the background.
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

void Application::pageHidden() {
    if (m_delegate && m_window) enterBackground(*m_delegate);
}

void Application::pageShown() {
    if (m_delegate && m_window) enterForeground(*m_delegate);
}

ApplicationDelegate::Screen Application::screenShowing() const {
    return m_delegate ? m_delegate->screenShowing() : ApplicationDelegate::Screen::Other;
}

std::string Application::languageShowing() const { return m_delegate ? m_delegate->languageShowing() : std::string(); }

void Application::handleEvents(ApplicationDelegate& delegate) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    InputEvent e;
    while (m_window->pollEvent(e)) {
        // Called only by the touch cases below, as the other events use no position.
        auto design = [&]() {
            Vec2 px = e.pixel;
            if (e.normalized) {
                // Fingers come as fractions of the window; the renderer maps window coordinates.
                Size s = m_window->getSize();
                // In an 800 x 600 window the fraction (0.5, 0.25) becomes (400, 150).
                px = Vec2(px.x * s.width, px.y * s.height);
            }
            return m_renderer->windowToDesign(px);
        };
        switch (e.type) {
            // Only sets the flag: the events still queued are handled too, and frame() looks at
            // the flag after this loop.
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
                // Deletion follows the release of the key, not the press, so holding Backspace
                // down does not by itself repeat it.
                if (e.key == KeyCode::Backspace) dispatcher->dispatchDeleteBackward();
                break;
            case InputEvent::Type::Text: dispatcher->dispatchText(e.text); break;
            case InputEvent::Type::None: break;
        }
    }
}

bool Application::hasPendingInput() const { return m_inputScript && !m_inputScript->finished(); }

bool Application::start(ApplicationDelegate& delegate, const Options& options, int& status) {
    m_delegate = &delegate;
    m_quit = false;
    m_frameLimitReached = false;
    m_exitStatus = 0;
    setupServices(options);

    if (!options.inputScript.empty()) {
        m_inputScript.reset(new InputScript());
        std::string error;
        if (!m_inputScript->load(options.inputScript, error)) {
            Log::print("%s", error.c_str());
            status = 2;
            return false;
        }
    }

    if (!delegate.applicationWillLaunch()) {
        tearDown();
        status = 1;
        return false;
    }
    if (!openWindow()) {
        tearDown();
        status = 1;
        return false;
    }
    TextureCache::getInstance()->setDeterministic(options.headless);
    // Headless runs open the dummy driver: sounds are played, silently.
    Audio::getInstance()->open();

    Director* director = Director::getInstance();
    // Headless runs draw only the frames they keep (the screenshot at the end).
    director->setDrawEnabled(!options.headless);

    if (!delegate.applicationDidFinishLaunching()) {
        // What the launch made so far (the first scene, a battle) goes now, while the services
        // its destructors reach are still there.
        tearDown();
        status = 1;
        return false;
    }
    m_renderer->setDesignSize(director->getWinSize());
    m_stepClock.restart(Window::now());
    status = 0;
    return true;
}

int Application::stepsDue() {
    if (m_options.headless) return 1;
    m_stepClock.setInterval(Director::getInstance()->getAnimationInterval());
    return m_stepClock.stepsDue(Window::now(), m_playbackSpeed * m_gameSpeed);
}

void Application::setGameSpeed(int steps) {
    m_gameSpeed = steps < 1 ? 1 : steps > kMaxGameSpeed ? kMaxGameSpeed : steps;
    m_stepClock.setMaxSteps(kMaxStepsPerFrame * m_gameSpeed);
}

void Application::runFastForward() {
    if (!m_fastForward) return;
    Director* director = Director::getInstance();
    // Moved out and cleared before the loop, so a step may store a new fast-forward without it
    // being lost; that one runs at the next call. The explicit nullptr is needed because a
    // moved-from std::function is not guaranteed to be empty.
    std::function<bool()> more = std::move(m_fastForward);
    m_fastForward = nullptr;
    while (more() && !director->isEnding()) director->stepFrame(director->getAnimationInterval(), false);
    // The undrawn steps took real time, which must not be answered with more steps.
    m_stepClock.restart(Window::now());
}

// One turn of the main loop. True means call again, even if no step was due or the loop is paused;
// false means the run is over and finish() comes next.
bool Application::frame() {
    Director* director = Director::getInstance();
    if (m_quit || m_frameLimitReached || director->isEnding()) return false;
    // Input is taken between steps, so every event lands on a step boundary.
    handleEvents(*m_delegate);
    if (m_quit) return false;
    if (director->isLoopPaused()) {
        // Keeps the length of the pause from turning into overdue steps. Events are still taken
        // above, so the foreground event that ends the pause can get through.
        m_stepClock.restart(Window::now());
        return true;
    }
    const float interval = director->getAnimationInterval();
    runFastForward();
    const int steps = stepsDue();
    for (int i = 0; i < steps; ++i) {
        // Scripted input goes in just before each step and is given the director's time rather
        // than the real clock, so its timing does not depend on the machine's speed.
        if (m_inputScript) m_inputScript->feed(director->getTotalTime(), interval, *director->getEventDispatcher());
        // Every step but the last of a frame only steps; the last one draws.
        const double before = m_options.headless ? threadSeconds() : 0.0;
        // With 3 steps due the flags are false, false, true; with none due, nothing is stepped or
        // drawn.
        director->stepFrame(interval, i + 1 == steps);
        // A headless run has no frame budget to keep, but a step this slow is a fault to report.
        // (The main thread's own time: a busy machine does not make a step slow.)
        if (m_options.headless) {
            const double spent = threadSeconds() - before;
            if (spent > kSlowStepSeconds)
                Log::print("isledefence: frame %lu took %.2f s", static_cast<unsigned long>(director->getTotalFrames()),
                           spent);
        }
        // A fast-forward requested during the step runs before the next ordinary step.
        runFastForward();
        // A negative limit means none. The test comes after a step, so a limit of 0 still lets one
        // step run.
        if (m_options.frames >= 0 && long(director->getTotalFrames()) >= m_options.frames) {
            m_frameLimitReached = true;
            return false;
        }
        if (director->isEnding()) return false;
    }
    return true;
}

double Application::secondsToNextStep() const {
    if (m_options.headless) return 0.0;
    return m_stepClock.secondsToNextStep(Window::now(), m_playbackSpeed * m_gameSpeed);
}

void Application::tearDown() {
    m_delegate = nullptr;
    Director* director = Director::getInstance();
    director->reset();
    // Call-backs still waiting (a picture that was loading, say) would keep what they hold, a
    // screen among it, past the end of the run: they are dropped while everything is still there.
    TextureCache::getInstance()->cancelRequests();
    director->getScheduler()->dropMainThreadQueue();
    AutoreleasePool::getInstance()->clear();
    Audio::getInstance()->close();
    closeWindow();
    m_inputScript.reset();
    m_fastForward = nullptr;
}

int Application::finish() {
    if (!m_options.screenshot.empty() && m_renderer && !m_renderer->saveScreenshot(m_options.screenshot)) {
        // (saveScreenshot said why.) A picture asked for and not written fails the run.
        m_exitStatus = 1;
    }
    if (!m_options.survey.empty()) {
        std::string error;
        if (!FileUtils::writeNamedFile(m_options.survey, Survey::json() + "\n", error)) {
            Log::print("Cannot write the survey %s: %s", m_options.survey.c_str(), error.c_str());
            m_exitStatus = 1;
        }
    }
    if (m_delegate) m_delegate->applicationWillTerminate();
    UserDefault* settings = UserDefault::getInstance();
    if (settings->isDirty()) settings->flush();
    tearDown();
    const int status = m_exitStatus;
    m_exitStatus = 0;
    return status;
}

int Application::run(ApplicationDelegate& delegate, const Options& options) {
    int status = 0;
    if (!start(delegate, options, status)) return status;
#ifdef __EMSCRIPTEN__
    BrowserLoop::run(*this);   // the browser's loop from here on; it does not come back
#endif
    while (frame()) {
        // While paused, events are polled about 20 times a second. Otherwise it sleeps until the
        // next step is due; waits of a millisecond or less are not slept.
        if (Director::getInstance()->isLoopPaused()) Window::sleep(0.05);
        else if (double wait = secondsToNextStep(); wait > 0.001) Window::sleep(wait);
    }
    return finish();
}

}  // namespace platform
