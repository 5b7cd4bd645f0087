#include "platform/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Window.h"

// The page's calls into the run: it went out of sight (a hidden tab, pagehide, freeze) or came
// back. A hidden page may run no further frame, so the background's work (the saved battle) is done
// in the call itself.
extern "C" EMSCRIPTEN_KEEPALIVE void isle_page_hidden() { platform::Application::getInstance()->pageHidden(); }
extern "C" EMSCRIPTEN_KEEPALIVE void isle_page_shown() { platform::Application::getInstance()->pageShown(); }

namespace platform {

namespace {

int lastScreen = -1;
std::string lastLanguage;

void animationFrame() {
    Application* app = Application::getInstance();
    bool going = true;
    if (app->getOptions().headless) {
        const double until = Window::now() + BrowserLoop::kHeadlessSlice;
        do going = app->frame();
        while (going && Window::now() < until);
    } else {
        going = app->frame();
    }
    // The page (and its tests) follow the run's clock.
    Director* director = Director::getInstance();
    EM_ASM({ Module.isleFrames = $0; Module.isleTime = $1; }, double(director->getTotalFrames()),
           double(director->getTotalTime()));
    // The page hears of the screen only when it changes.
    const int screen = int(app->screenShowing());
    if (screen != lastScreen) {
        lastScreen = screen;
        EM_ASM({ if (Module.onScreen) Module.onScreen($0); }, screen);
    }
    const std::string language = app->languageShowing();
    if (language != lastLanguage) {
        lastLanguage = language;
        EM_ASM({ if (Module.onLanguage) Module.onLanguage(UTF8ToString($0)); }, language.c_str());
    }
    if (going) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(app->finish());
}

}  // namespace

// The 0 leaves the pace to the browser; the 1 keeps this call from returning.
void BrowserLoop::run(Application&) { emscripten_set_main_loop(animationFrame, 0, 1); }

}  // namespace platform

#endif
