#pragma once
// What the game hands the application: its launch and its reaction to going to the background and
// back. The defaults pause and resume all sound.

#include <string>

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

    // Which kind of screen the program shows now, for the page around it (a browser's back
    // gesture, the screen's wake lock, when to offer an update).
    enum class Screen { Other = 0, MainMenu = 1, Battle = 2 };
    virtual Screen screenShowing() const { return Screen::Other; }
    // The id of the language the texts are shown in ("" when unknown), for the page's own texts.
    virtual std::string languageShowing() const { return std::string(); }
};

}  // namespace platform
