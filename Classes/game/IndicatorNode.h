#pragma once
// The health bar over a creep: a red bar with a green one on top that covers the share of health
// left. The node has no picture of its own; the bar is centred on its position, its lower edge
// there, and the green part grows from the left.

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

protected:
    IndicatorNode() = default;
    bool init() override;

private:
    platform::RefPtr<platform::Sprite> m_background;
    platform::RefPtr<platform::Sprite> m_foreground;
    float m_progress = 1.f;
    float m_foregroundWidth = 0.f;   // the green bar's x scale as last set
};
