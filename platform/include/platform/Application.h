#pragma once
// Owns the process's run: window, renderer, sound, stored settings, files, the frame loop (the game
// always advances in exact steps of 1/45 s; headless runs take one step per frame), input scripts
// and screenshots.

#include <functional>
#include <memory>
#include <string>

#include "platform/ApplicationDelegate.h"
#include "platform/Options.h"
#include "platform/StepClock.h"

namespace platform {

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

    // The same run one frame at a time, for a loop owned by someone else (a browser calls one frame
    // per animation frame). start() sets up, opens the window and launches the delegate; false with
    // the exit status when it cannot. frame() takes the input and runs the steps that are due: one
    // in headless runs, else as many whole 1/45 s steps as real time has made due (at most
    // kMaxStepsPerFrame), drawing once after the last; false once the run should end. finish() ends
    // the run (screenshot, the delegate's termination, settings flushed) and returns the status.
    bool start(ApplicationDelegate& delegate, const Options& options, int& status);
    bool frame();
    int finish();
    // Seconds until the next step is due (0 in headless runs), for a loop that sleeps.
    double secondsToNextStep() const;
    static constexpr int kMaxStepsPerFrame = 4;
    // A headless step that takes longer than this (wall clock) is logged: "frame N took S s".
    static constexpr double kSlowStepSeconds = 1.0;

    // The seed of the run: --seed, else $ISLE_SEED, else the clock. Fixed unless it came from the
    // clock.
    long getSeed() const { return m_seed; }
    bool isSeedFixed() const { return m_seedFixed; }
    // Asks the run to end after this frame, as closing the window does.
    void quit() { m_quit = true; }
    // The exit status finish() returns (0 unless set).
    void setExitStatus(int status) { m_exitStatus = status; }

    // How fast real time turns into steps in a window: 1 normal, 2 twice as many steps, 0 none (a
    // replay's own pause and fast mode, which must not touch the game's time scale).
    void setPlaybackSpeed(double speed) { m_playbackSpeed = speed < 0 ? 0 : speed; }
    double getPlaybackSpeed() const { return m_playbackSpeed; }
    // The game's own speed: in a window, each step real time makes due runs as this many exact
    // steps (1 to kMaxGameSpeed; a frame may then take that many times kMaxStepsPerFrame). The
    // step itself never changes; headless runs take one step a frame at any speed.
    void setGameSpeed(int steps);
    int getGameSpeed() const { return m_gameSpeed; }
    static constexpr int kMaxGameSpeed = 3;
    // At the start of the next frame, runs steps without drawing or waiting for as long as `more`
    // says so (rebuilding a battle from its log), then goes on as usual.
    void fastForward(std::function<bool()> more) { m_fastForward = std::move(more); }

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

    // True while the --input script still has events to give.
    bool hasPendingInput() const;

    // The page went out of sight (a hidden tab, a page being left or frozen) or came back: the
    // same as the window's background and foreground, at once rather than at the next frame, which
    // a hidden page may never run. Twice in a row is once.
    void pageHidden();
    void pageShown();
    // What the delegate of the started run shows (Other and "" before the start).
    ApplicationDelegate::Screen screenShowing() const;
    std::string languageShowing() const;

    ~Application();

private:
    Application();
    void handleEvents(ApplicationDelegate& delegate);
    int stepsDue();
    void runFastForward();
    // Ends what a run set up: every scene (the director's stack), the sound, the window and the
    // input script. The end of every run, finished or stopped during its start.
    void tearDown();
    void enterBackground(ApplicationDelegate& delegate);
    void enterForeground(ApplicationDelegate& delegate);

    Options m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<InputScript> m_inputScript;
    ApplicationDelegate* m_delegate = nullptr;
    bool m_inBackground = false;
    bool m_quit = false;
    bool m_frameLimitReached = false;
    int m_exitStatus = 0;
    long m_seed = 0;
    bool m_seedFixed = false;
    StepClock m_stepClock{1.0 / 45.0, kMaxStepsPerFrame};
    double m_playbackSpeed = 1.0;
    int m_gameSpeed = 1;
    std::function<bool()> m_fastForward;
};

}  // namespace platform
