#include "game/IndicatorNode.h"

#include <cmath>

#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

namespace {

const std::string kFrameBar = kPlistCreep + "healthbar.png";
constexpr float kBarHeight = 4.f;
// The strip, in its own units (pixels of the full-size picture): a margin that repeats the end
// colour, the green run, the red run, the margin again. The window is one run long.
constexpr float kStripMargin = 2.f;
constexpr float kStripRun = 30.f;
constexpr float kStripWidth = 2 * (kStripMargin + kStripRun);
// The window moves in whole steps: a thirtieth of the bar, one pixel at full size.
constexpr int kSteps = 30;

}  // namespace

IndicatorNode* IndicatorNode::create() { return createWith(new IndicatorNode()); }

bool IndicatorNode::init() {
    if (!platform::Sprite::init()) return false;
    m_bar = ImageManager::sprite(kFrameBar);
    m_bar->setAnchorPoint(platform::Vec2(0, 0));
    // Centred over the node's position, which the creep keeps over its body.
    m_bar->setPosition(-IndicatorWidth * DesignScale / 2, 0);
    if (platform::SpriteFrame* frame = m_bar->getSpriteFrame()) m_strip = frame->getRect();
    showWindow();
    addChild(m_bar, 1);
    return true;
}

void IndicatorNode::showWindow() {
    // A missing picture (already reported by the image manager) leaves an empty sprite.
    if (m_strip.size.width <= 0 || m_strip.size.height <= 0) return;
    const float unit = m_strip.size.width / kStripWidth;
    const float left = m_strip.origin.x + (kStripMargin + kStripRun * float(m_lostSteps) / kSteps) * unit;
    m_bar->setTextureRect(platform::Rect(left, m_strip.origin.y, kStripRun * unit, m_strip.size.height));
    m_bar->setScale(IndicatorWidth * DesignScale / (kStripRun * unit), kBarHeight * DesignScale / m_strip.size.height);
}

void IndicatorNode::setProgress(float fraction) {
    // An overkill leaves the bar empty rather than drawing it backwards.
    m_progress = fraction < 0.f ? 0.f : fraction > 1.f ? 1.f : fraction;
    // Creeps report their health every frame; the bar is only touched when its window moves.
    const int lost = static_cast<int>(std::lround((1.f - m_progress) * kSteps));
    if (lost == m_lostSteps) return;
    m_lostSteps = lost;
    showWindow();
}
