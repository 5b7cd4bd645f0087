/*
 * Wraps one SDL window and turns SDL's event queue into the platform's own InputEvent values.
 * Window::create starts SDL's video, opens the window and returns null on failure, and the
 * destructor undoes both steps. After that a caller drains pollEvent until it returns false; the
 * held mouse button and the finger numbers live in m_impl between calls, because a press, its
 * moves and its release arrive as separate events. In the browser build, two exported functions
 * let the page inject a back key and read what is on the screen.
 */
#include "platform/Window.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "SdlContext.h"
#include "platform/Log.h"
#include "platform/Survey.h"

#ifdef __EMSCRIPTEN__
// The page's back gesture: the loader calls this, and the game sees the device back key.
extern "C" EMSCRIPTEN_KEEPALIVE void isle_back_key() {
    // Down and then up, so the game sees one complete press. Both go through SDL's queue and come
    // out of pollEvent as KeyCode::Back.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// What can be tapped and read on the screen now, as JSON (platform::Survey), for the page's tests;
// `controls` 0: the texts alone (quick).
extern "C" EMSCRIPTEN_KEEPALIVE const char* isle_survey(int controls) {
    // Static, so the returned pointer stays valid after the return. The next call overwrites it,
    // so the page must copy the text first.
    static std::string last;
    last = platform::Survey::json(controls != 0);
    return last.c_str();
}
#endif

namespace platform {

namespace {

// Sets ch only for keys that stand for a printable character, otherwise 0. SDL's key codes for
// these keys are their ASCII values: 'a' is 97, which gives Character with ch 'a'. Space (32) lies
// below the range tested at the end, so the switch handles it.
KeyCode keyFromSdl(SDL_Keycode k, char& ch) {
    ch = 0;
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: ch = ' '; return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: break;
    }
    if (k >= 33 && k < 127) {
        ch = static_cast<char>(k);
        return KeyCode::Character;
    }
    return KeyCode::Unknown;
}

}  // namespace

Window::Window() : m_impl(new Impl()) {}

// The window is null when create failed to open it. The quit balances the SDL_InitSubSystem in
// create, which has succeeded before create makes a Window.
Window::~Window() {
    if (m_impl->window) SDL_DestroyWindow(m_impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::create(const WindowConfig& config) {
#ifndef __EMSCRIPTEN__
    if (config.headless) {
        // Environment settings of the caller win (a test may pick another driver).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
#endif
    // The hints come before video starts. These two stop SDL from making mouse events out of
    // touches and touches out of mouse events, which would report one tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Delivers Android's back button as SDLK_AC_BACK instead of letting the system act on it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::print("Cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->m_config = config;
#ifdef __EMSCRIPTEN__
    // The window is the page's canvas, which the page's style sizes. A window of the small size
    // keeps exactly that many pixels (its pictures are the half-size ones); any other follows
    // the canvas's box in device pixels, also when the page is resized or turned, up to the
    // window's own width (the pictures' width) or the box's CSS pixels, whichever is more:
    // canvas_pixels.js caps the device pixel ratio SDL asks for.
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (config.width >= 800) flags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    EM_ASM({ Module['isleCanvasWidth'] = $0; }, config.width);
#else
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.headless) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_SHOWN;
    if (config.resizable || config.fullscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    w->m_impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         config.width, config.height, flags);
    if (!w->m_impl->window) {
        Log::print("Cannot create a window: %s", SDL_GetError());
        // Dropping w runs the destructor, which shuts video down again.
        return nullptr;
    }
    return w;
}

Size Window::getSizeInPixels() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_impl->window, &w, &h);
    // Falls back to the size in window units when no pixel size is available.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(m_impl->window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// In window units, not pixels: on a display with two pixels per unit, an 800 wide window gives 800
// here and 1600 from getSizeInPixels.
Size Window::getSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Returns one translated event per call. A break below leaves only the switch, so an event of no
// interest is skipped and the loop takes the next one; false means the queue is empty.
bool Window::pollEvent(InputEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Clears what a previous call or a skipped event left behind.
        out = InputEvent();
        switch (e.type) {
            case SDL_QUIT: out.type = InputEvent::Type::Quit; return true;
            case SDL_APP_WILLENTERBACKGROUND: out.type = InputEvent::Type::Background; return true;
            case SDL_APP_DIDENTERFOREGROUND: out.type = InputEvent::Type::Foreground; return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.type = InputEvent::Type::Background;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.type = InputEvent::Type::Foreground;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.type = InputEvent::Type::Resized;
#ifdef __EMSCRIPTEN__
                // A hidden tab is the page's background.
                else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) out.type = InputEvent::Type::Background;
                else if (e.window.event == SDL_WINDOWEVENT_SHOWN) out.type = InputEvent::Type::Foreground;
#endif
                else break;
                return true;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                m_impl->mouseDown = true;
                out.type = InputEvent::Type::TouchDown;
                out.pixel = Vec2(float(e.button.x), float(e.button.y));
                return true;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so hovering produces no touch
                // moves.
                if (!m_impl->mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.type = InputEvent::Type::TouchMove;
                out.pixel = Vec2(float(e.motion.x), float(e.motion.y));
                return true;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !m_impl->mouseDown || e.button.which == SDL_TOUCH_MOUSEID) break;
                m_impl->mouseDown = false;
                out.type = InputEvent::Type::TouchUp;
                out.pixel = Vec2(float(e.button.x), float(e.button.y));
                return true;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL's finger ids are replaced by running numbers. A finger keeps its number from
                // down to up, and a new press takes the next one: after n and n+1, lifting the
                // first and pressing again gives n+2.
                auto it = m_impl->fingerIds.find(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    if (it == m_impl->fingerIds.end())
                        it = m_impl->fingerIds.emplace(e.tfinger.fingerId, m_impl->nextFingerId++).first;
                    out.type = InputEvent::Type::TouchDown;
                } else {
                    // A move or lift without a known press is dropped.
                    if (it == m_impl->fingerIds.end()) break;
                    out.type = e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
                }
                out.id = it->second;
                // SDL gives finger positions as fractions of the window, so 0.5 is the middle,
                // whereas mouse positions are in window units.
                out.normalized = true;
                out.pixel = Vec2(e.tfinger.x, e.tfinger.y);
                // Erased last, because the iterator is still needed for out.id above.
                if (e.type == SDL_FINGERUP) m_impl->fingerIds.erase(it);
                return true;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Drops the repeats of a held key, except Backspace, so holding that goes on
                // deleting.
                if (e.key.repeat && e.type == SDL_KEYDOWN && e.key.keysym.sym != SDLK_BACKSPACE) break;
                out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                out.key = keyFromSdl(e.key.keysym.sym, out.character);
                return true;
            }
            case SDL_TEXTINPUT:
                out.type = InputEvent::Type::Text;
                // UTF-8 with Shift and the keyboard layout applied, unlike the character from
                // keyFromSdl.
                out.text = e.text.text;
                return true;
            default: break;
        }
    }
    return false;
}

void Window::startTextInput() { SDL_StartTextInput(); }
void Window::stopTextInput() { SDL_StopTextInput(); }

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double Window::now() {
    static const Uint64 freq = SDL_GetPerformanceFrequency();
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(freq);
}

void Window::sleep(double seconds) {
    // The cast cuts to whole milliseconds: 0.0222 s waits 22 ms, and anything under 1 ms becomes
    // 0.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace platform
