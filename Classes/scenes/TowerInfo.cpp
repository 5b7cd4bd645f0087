#include "scenes/TowerInfo.h"

#include <algorithm>

#include "game/mlTowersInfo.h"
#include "platform/Actions.h"
#include "platform/RefPtr.h"
#include "scenes/actionMenuItemEnabled.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

// The lower panel's text area, at full size: width, height and middle (from the card's centre).
constexpr float kDescWidth = 620.f, kDescHeight = 110.f, kDescMiddle = -164.f;

const std::string kPathTowerInfoBackground = "images/GameScene/tower_info_bg.png";
const std::string kFrameIndicatorBackground = kPlistGamescene + "indicator_bg.png";
const std::string kFrameIndicatorSegment = kPlistGamescene + "indicator_entity.png";

// A picture by name, or null when neither a sheet frame nor a file of that name exists.
Sprite* tryPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = ImageManager::shared()->spriteFrame(name)) return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);
}

}  // namespace

TowerInfo::Def TowerInfo::garageDef(const std::string& towerName) {
    Def def;
    def.name = text(towerName + "_name");
    def.icon = kPlistGamescene + towerName + ".png";
    return def;
}

TowerInfo::Def TowerInfo::battleDef(const std::string& towerName) {
    Def def = garageDef(towerName);
    def.desc = text(towerName + "_desc");
    const mlTowersInfo* catalogue = mlTowersInfo::shared();
    def.params[0] = {text("Damage"), float(catalogue->getDamage(towerName)), 10.f};
    def.params[1] = {text("Firerate"), float(catalogue->getFirerate(towerName)), 10.f};
    def.params[2] = {text("Radius"), float(catalogue->getRadius(towerName)), 10.f};
    return def;
}

TowerInfo* TowerInfo::create(const Def& def, bool withIndicators) {
    auto* card = new TowerInfo();
    return createAutoreleased(card, card->init(def, withIndicators));
}

bool TowerInfo::init(const Def& def, bool withIndicators) {
    if (!Node::init()) return false;
    const float s = DesignScale;

    m_background = ImageManager::sprite(kPathTowerInfoBackground);
    addChild(m_background, -1);

    m_nameLabel = LabelBMFont::create(def.name, kFontButtons);
    m_nameLabel->setPosition(65.f * s, 180.f * s);
    addChild(m_nameLabel);

    // A kind without a picture still gets its card.
    m_picture = tryPicture(def.icon);
    if (m_picture) {
        m_picture->setPosition(-170.f * s, 0.f);
        m_picture->runAction(actionMenuItemEnabled(1.f));
        addChild(m_picture);
    }

    // The description fills the lower panel (y -102 to -226 of the card, 660 wide) with a margin
    // all round: centred in it, and set smaller as a whole should it have more lines than fit.
    m_descLabel = LabelBMFont::create(def.desc, kFontArial, kDescWidth * s, TextAlignment::Center);
    const float room = kDescHeight * s, height = m_descLabel->getContentSize().height;
    if (height > room) m_descLabel->setScale(room / height);
    m_descLabel->setPosition(0.f, kDescMiddle * s);
    addChild(m_descLabel);

    // Pressed, the picture shrinks about its middle.
    Sprite* pressed = ImageManager::sprite(kPathButtonClose);
    m_closeButton = MenuItemSprite::create(ImageManager::sprite(kPathButtonClose), pressed,
                                           [this](MenuItem* item) { close(item); });
    if (!m_closeButton) return false;
    pressed->setScale(0.8f);
    pressed->setPosition(7.f * s, 7.f * s);
    m_closeButton->setPosition(320.f * s, 235.f * s);
    m_closeButton->setName("close");
    Menu* menu = Menu::create({m_closeButton});
    menu->setPosition(Vec2(0.f, 0.f));
    addChild(menu);

    setScale(0.f);

    if (withIndicators) {
        const float ys[3] = {70.f, -5.f, -80.f};
        for (int i = 0; i < 3; ++i) {
            Node* indicator = createIndicator(def.params[i]);
            indicator->setPosition(-20.f * s, ys[i] * s);
            addChild(indicator);
            m_indicators.push_back(indicator);
        }
    }
    return true;
}

Node* TowerInfo::createIndicator(const Def::param& param) {
    const float s = DesignScale;
    Node* holder = Node::create();

    Sprite* background = ImageManager::sprite(kFrameIndicatorBackground);
    background->setAnchorPoint(Vec2(0.f, 0.5f));
    holder->addChild(background, 0);
    const Size size = background->getContentSize();

    // Segment i shows while i < value / max × 10 (3.2 gives 4); a value beyond the maximum fills
    // the bar and no more, and a bar without a maximum stays empty.
    const float filled = param.max > 0.f ? param.value / param.max * float(kSegments) : 0.f;
    float x = 5.f * s;
    for (int i = 0; i < kSegments && float(i) < filled; ++i) {
        Sprite* segment = ImageManager::sprite(kFrameIndicatorSegment);
        segment->setAnchorPoint(Vec2(0.f, 0.5f));
        segment->setPosition(x, 0.f);
        segment->setVisible(false);
        segment->setScale(1.f, 0.f);
        segment->runAction(Sequence::create({
            DelayTime::create(0.5f + 0.1f * float(i)),
            Show::create(),
            ScaleTo::create(0.2f, 1.f, 1.f),
        }));
        holder->addChild(segment, 1);
        x += segment->getContentSize().width;
    }

    LabelBMFont* value = LabelBMFont::create(intToStr(int(param.value)), kFontArial);
    value->setPosition(size.width + 20.f * s, 0.f);
    holder->addChild(value);

    LabelBMFont* caption = LabelBMFont::create(param.name, kFontArial);
    caption->setAnchorPoint(Vec2(0.f, 0.5f));
    caption->setPosition(10.5f * s, size.height / 2.f + 12.f * s);
    holder->addChild(caption);
    return holder;
}

void TowerInfo::appearance() {
    if (m_closing) return;
    m_running = true;
    stopActionByTag(kMoveActionTag);
    Action* grow = EaseBackOut::create(ScaleTo::create(0.5f, 1.f));
    grow->setTag(kMoveActionTag);
    runAction(grow);
}

void TowerInfo::disappearance() {
    if (m_closing) return;
    m_closing = true;
    m_running = false;
    stopActionByTag(kMoveActionTag);
    if (!Node::isRunning()) {
        // Not on screen: there is nothing to watch shrink. The owner may drop the card when told.
        RefPtr<TowerInfo> self(this);
        didClosed();
        removeFromParent();
        return;
    }
    Action* shrink = Sequence::create({
        EaseBackIn::create(ScaleTo::create(0.4f, 0.f)),
        CallFunc::create([this] { didClosed(); }),
        RemoveSelf::create(),
    });
    shrink->setTag(kMoveActionTag);
    runAction(shrink);
}

void TowerInfo::close(MenuItem*) { disappearance(); }

void TowerInfo::didClosed() {
    if (m_closed) m_closed(this);
}
