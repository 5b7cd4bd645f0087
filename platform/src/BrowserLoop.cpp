/*
 * Drives the application from the browser's frame callback, and ends the program with finish()'s
 * status once frame() returns false.
 */
#include "platform/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/Window.h"

namespace platform {

namespace {

void animationFrame() {
    Application* app = Application::getInstance();
    bool going = true;
    if (app->getOptions().headless) {
        const double until = Window::now() + BrowserLoop::kHeadlessSlice;
        // Many frames run per callback, but only for one slice of time, so the page gets its turn.
        do going = app->frame();
        while (going && Window::now() < until);
    } else {
        going = app->frame();
    }
    // The page (and its tests) follow the run's clock.
    Director* director = Director::getInstance();
    EM_ASM({ Module.isleFrames = $0; Module.isleTime = $1; }, double(director->getTotalFrames()),
           double(director->getTotalTime()));
    if (going) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(app->finish());
}

}  // namespace

// The 0 leaves the pace to the browser; the 1 keeps this call from returning.
void BrowserLoop::run(Application&) { emscripten_set_main_loop(animationFrame, 0, 1); }

}  // namespace platform

#endif
