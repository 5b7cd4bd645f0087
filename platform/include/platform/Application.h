#pragma once
// Owns the process's run: window, renderer, sound, stored settings, files, the frame loop at 45
// frames per second (exactly 1/45 s per frame in headless runs), input scripts and screenshots.

#include <memory>
#include <string>

#include "platform/Options.h"

namespace platform {

class ApplicationDelegate;
class InputScript;
class Renderer;
class Window;

class Application {
public:
    static Application* getInstance();

    // Sets up the services from the options without opening a window (tools, model tests).
    void setupServices(const Options& options);
    // Runs the game until it ends or the frame limit is reached. Returns the exit status: 0, or 1
    // when the window cannot be made, or 2 for an unreadable input script.
    int run(ApplicationDelegate& delegate, const Options& options);

    const Options& getOptions() const { return m_options; }
    Window* getWindow() const { return m_window.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }

    // The frame size in pixels of the window (or of the window that would be made).
    int getFrameWidth() const;
    int getFrameHeight() const;

    // Opens the window and renderer now (for tests that draw). Returns false on failure.
    bool openWindow();
    void closeWindow();

    // Text input on/off (the editor's fields).
    void setTextInputActive(bool on);

    ~Application();

private:
    Application();
    void handleEvents(ApplicationDelegate& delegate);
    void enterBackground(ApplicationDelegate& delegate);
    void enterForeground(ApplicationDelegate& delegate);

    Options m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<InputScript> m_inputScript;
    bool m_inBackground = false;
    bool m_quit = false;
};

}  // namespace platform
