#include "game/IndicatorNode.h"

#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

// A white square of one pixel, tinted and stretched into each bar.
const std::string kFrameSquare = kPlistCreep + "square.png";
constexpr float kBarHeight = 4.f;

}  // namespace

IndicatorNode* IndicatorNode::create() { return createWith(new IndicatorNode()); }

bool IndicatorNode::init() {
    if (!platform::Sprite::init()) return false;
    m_background = ImageManager::sprite(kFrameSquare);
    m_foreground = ImageManager::sprite(kFrameSquare);
    for (platform::Sprite* bar : {m_background.get(), m_foreground.get()}) {
        bar->setAnchorPoint(platform::Vec2(0, 0));
        // Centred over the node's position, which the creep keeps over its body.
        bar->setPosition(-IndicatorWidth * DesignScale / 2, 0);
        bar->setScale(IndicatorWidth * DesignScale, kBarHeight * DesignScale);
    }
    m_foregroundWidth = m_foreground->getScaleX();
    m_background->setColor(platform::Color3B(220, 0, 0));
    m_foreground->setColor(platform::Color3B(0, 192, 0));
    addChild(m_background, -1);
    addChild(m_foreground, 1);
    return true;
}

void IndicatorNode::setProgress(float fraction) {
    // An overkill leaves the bar empty rather than drawing it backwards.
    m_progress = fraction < 0.f ? 0.f : fraction;
    // Creeps report their health every frame; the bar is only touched when its length changes.
    const float width = IndicatorWidth * m_progress * DesignScale;
    if (width == m_foregroundWidth) return;
    m_foregroundWidth = width;
    m_foreground->setScaleX(width);
}
