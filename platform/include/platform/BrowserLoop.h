#pragma once
// A page's run: the browser owns the loop and calls one frame per animation frame. Headless runs
// take as many frames as fit in a slice of each animation frame, so a whole level plays in seconds.
// Built only for the web; the desktop's loop is Application::run.

namespace platform {

class Application;

class BrowserLoop {
public:
    // Hands the started application to the browser's loop and does not return: the run ends with
    // the page's runtime, with the status that Application::finish() gives.
    static void run(Application& app);

    // Real time a headless run may take from one animation frame, in seconds.
    static constexpr double kHeadlessSlice = 0.025;
};

}  // namespace platform
