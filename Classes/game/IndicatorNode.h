#pragma once
// The health bar over a creep: green for the share of health left, red for the rest, drawn as one
// quad. Its picture is a strip twice the bar's length, green then red; the bar shows a window of
// it that slides right as health is lost. The node has no picture of its own; the bar is centred
// on its position, its lower edge there, and the green part is on the left.

#include "platform/RefPtr.h"
#include "platform/Sprite.h"

class IndicatorNode : public platform::Sprite {
public:
    // Full length of the bar in design units (at DesignScale 1).
    static constexpr float IndicatorWidth = 30.f;

    static IndicatorNode* create();
    // Green over `fraction` of the bar (0 = all red, 1 = all green).
    void setProgress(float fraction);
    float getProgress() const { return m_progress; }
    // How many thirtieths of the bar are red, as shown.
    int getLostSteps() const { return m_lostSteps; }

protected:
    IndicatorNode() = default;
    bool init() override;

private:
    void showWindow();

    platform::RefPtr<platform::Sprite> m_bar;
    platform::Rect m_strip;   // the whole strip's rectangle in its texture
    float m_progress = 1.f;
    int m_lostSteps = 0;
};
