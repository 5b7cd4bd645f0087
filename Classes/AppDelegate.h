#pragma once
// The launch handler: screen geometry, frame rate and the first scene.

#include "platform/ApplicationDelegate.h"

class AppDelegate : public platform::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design scale for a frame of this many pixels across.
    static float designScaleForFrameWidth(int pixels) { return pixels < 800 ? 0.5f : 1.0f; }
};
