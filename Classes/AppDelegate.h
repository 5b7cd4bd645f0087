#pragma once
// The launch handler: screen geometry, frame rate and the first scene.

#include <string>
#include <vector>

#include "platform/ApplicationDelegate.h"

class AppDelegate : public platform::ApplicationDelegate {
public:
    // Checks the shipped files (StartupCheck); a broken one ends the start with one message.
    bool applicationWillLaunch() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    Screen screenShowing() const override;
    std::string languageShowing() const override;
    // The running battle's log is kept, so the battle can be continued on the next start.
    void applicationWillTerminate() override;

    // The design scale for a frame of this many pixels across.
    static float designScaleForFrameWidth(int pixels) { return pixels < 800 ? 0.5f : 1.0f; }

private:
    // Logs the first problem (all with --verbose) as "isledefence: WHAT: ..."; true when none.
    static bool sayProblems(const char* what, const std::vector<std::string>& problems);
};
