/*
 * Builds a tagged holder node with a plate and a label, which removes itself by its own action
 * sequence; the text is read back by finding that tag again, so no note state is kept here.
 */
#include "scenes/NoteBanner.h"

#include "platform/Actions.h"
#include "platform/LabelBMFont.h"
#include "platform/Sprite.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;

void NoteBanner::show(Node* parent, const std::string& text, const Vec2& at, int z, float width, float seconds) {
    if (!parent) return;
    // Comes before the label is made, so the old note goes even if no new one can be built.
    parent->removeChildByTag(kTag);
    LabelBMFont* label = LabelBMFont::create(text, kFontArial, width, TextAlignment::Center);
    if (!label) return;
    label->setColor(Color3B(255, 230, 160));
    // A dark plate keeps the line readable over whatever lies behind it.
    const float pad = 14.f * DesignScale;
    const Size size = label->getContentSize();
    Sprite* plate = ImageManager::sprite(kPathSquare);
    plate->setColor(Color3B(20, 24, 32));
    plate->setOpacity(200);
    // The scale serves as the size: at DesignScale 1 a 200 by 30 label gives 228 by 44.
    plate->setScale(size.width + 2.f * pad, size.height + pad);
    Node* holder = Node::create();
    // Lets the fade run on the holder reach both plate and label.
    holder->setCascadeOpacityEnabled(true);
    holder->setPosition(at);
    holder->addChild(plate);
    holder->addChild(label, 1);
    // The note stays findable during the fade, so it lasts `seconds` plus 0.5.
    holder->runAction(Sequence::create({DelayTime::create(seconds), FadeOut::create(0.5f), RemoveSelf::create()}));
    parent->addChild(holder, z, kTag);
}

std::string NoteBanner::shown(const Node* parent) {
    Node* note = parent ? parent->getChildByTag(kTag) : nullptr;
    if (!note) return "";
    // The cast skips the plate, which is also a child.
    for (Node* child : note->getChildren())
        if (auto* label = dynamic_cast<LabelBMFont*>(child)) return label->getString();
    return "";
}
