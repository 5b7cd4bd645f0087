/*
 * Joins a label and a picture at the icon's origin and lets the marker drift away while both fade.
 * The movement runs on the icon itself, the fades on its two children.
 */
#include "scenes/Icon.h"

#include <cstdio>

#include "platform/Actions.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

namespace {

// The picture, or null when it is neither a loaded frame nor a file.
Sprite* pictureOrNull(const std::string& name) {
    if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(name)) return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);   // null (and a log line) when there is no such file
}

}  // namespace

Icon* Icon::create(const std::string& pictureName, const std::string& text) {
    // Both parts are made before the icon, so a failure returns with no half-built icon left over.
    Sprite* picture = pictureOrNull(pictureName);
    if (!picture) return nullptr;
    LabelBMFont* label = LabelBMFont::create(text, kFontInfoTable, 0.f, TextAlignment::Left);
    if (!label) return nullptr;

    Icon* icon = new Icon();
    icon->autorelease();
    // The label's right edge and the picture's left edge both sit at x 0, so a longer amount grows
    // to the left.
    label->setAnchorPoint(Vec2(1.f, 0.5f));
    picture->setAnchorPoint(Vec2(0.f, 0.5f));
    icon->addChild(label);
    icon->addChild(picture);
    icon->setLabel(label);
    icon->setBG(picture);
    return icon;
}

void Icon::setIntegerValue(unsigned value) {
    // The largest 32-bit value, 4294967295, needs 10 digits and the closing zero, so 16 bytes hold
    // it.
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    if (LabelBMFont* label = getLabel()) label->setString(text);
}

Action* Icon::createAndRunDisappearanceEffect(float duration, FiniteTimeAction* then) {
    FiniteTimeAction* move = MoveBy::create(duration, Vec2(15.f * DesignScale, 100.f * DesignScale));
    // With `then` the whole sequence is run and returned, so stopping the returned action early
    // also drops `then`.
    FiniteTimeAction* action = then ? static_cast<FiniteTimeAction*>(Sequence::create({move, then})) : move;
    ML_ASSERT(action);
    runAction(action);

    const auto faded = static_cast<uint8_t>(128.f * DesignScale);
    if (Node* label = getLabel()) label->runAction(FadeTo::create(duration, faded));
    if (Node* picture = getBG()) picture->runAction(FadeTo::create(duration, faded));
    return action;
}
