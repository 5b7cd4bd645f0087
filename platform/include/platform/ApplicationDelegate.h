#pragma once
// What the game hands the application: its launch and its reaction to going to the background and
// back. The defaults pause and resume all sound.

namespace platform {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Builds the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    // Called once after the last frame, before the window closes.
    virtual void applicationWillTerminate() {}
};

}  // namespace platform
