#pragma once
// What the game hands the application: its launch and its reaction to going to the background and
// back. The defaults pause and resume all sound.

namespace platform {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Called once the services are set up (files, settings), before the window opens; false ends
    // the program with status 1.
    virtual bool applicationWillLaunch() { return true; }
    // Builds the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    // Called once after the last frame, before the window closes.
    virtual void applicationWillTerminate() {}
};

}  // namespace platform
