#include "scenes/StatisticsWindow.h"
#include "support/Random.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/RefPtr.h"
#include "platform/RenderTexture.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "scenes/CartridgeIcon.h"
#include "scenes/HeartIcon.h"
#include "scenes/MenuItemImageWithText.h"
#include "scenes/MoneyIcon.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

const std::string kPathCard = "images/statwin/bg.png";
const std::string kPathSnapshotFrame = "images/statwin/frame0.png";
const std::string kPathSnapshotFrameTop = "images/statwin/frame0_top.png";
const std::string kPathTowerFrame = "images/statwin/frame1.png";

// The card's backing strips of the figures: their middle, and the width a money label may take
// beside its coin; the top tower's picture fits a square well of this side. Full-size units.
constexpr float kRowsBackingX = 537.f;
constexpr float kMoneyLabelWidth = 232.f;
constexpr float kTowerWell = 126.f;
// The room for the caption on the tower frame's strip (176 wide).
constexpr float kCaptionWidth = 164.f;

// A fresh uniform value in [0, 1).
float fraction() { return Random::looks().fraction(); }

// A tilt of about `base` degrees, give or take `spread`.
float tilt(float spread, float base) { return (2.f * fraction() - 1.f) * spread + base; }

}  // namespace

// The speed goes in through the constructor because init() already needs it: it books the
// entrances, whose durations depend on it.
StatisticsWindow* StatisticsWindow::create(const InitParams& params, Node* scene, float speed) {
    auto* window = new StatisticsWindow(speed);
    return createAutoreleased(window, window->init(params, scene));
}

bool StatisticsWindow::init(const InitParams& params, Node* scene) {
    if (!Node::init()) return false;
    const float s = DesignScale;

    // 1. The card, the dimmer behind it, the buttons.
    m_card = ImageManager::sprite(kPathCard);
    addChild(m_card, 0);

    const Size visible = Director::getInstance()->getVisibleSize();
    m_dimmer = ImageManager::sprite(kPathSquare);
    // Twice the screen each way, so that it still covers the screen when the window is raised.
    m_dimmer->setScale(2.f * visible.width, 2.f * visible.height);
    m_dimmer->setColor(Color3B(0, 0, 0));
    addChild(m_dimmer, -1);

    m_menu = createMenu(params.stars != 3);
    if (!m_menu) return false;
    m_card->addChild(m_menu, 1);
    m_card->setRotation(tilt(5.f, 0.f));

    // 2. to 4. The snapshot, the tower frame and the stars.
    m_snapshot = createSnapshot(scene, params.snapshotRect);
    m_snapshot->setRotation(-tilt(5.f, 5.f));
    m_card->addChild(m_snapshot);

    m_towerIcon = createTowericon(params.towerName);
    m_towerIcon->setRotation(tilt(5.f, 5.f));
    m_card->addChild(m_towerIcon);

    m_stars = createStarsNode(params.stars);
    m_card->addChild(m_stars);

    // 5. The title.
    // Keys such as "#Scored#:" are looked up whole first, so that a language can set its own
    // punctuation (French spaces its colon and exclamation marks); else the word and the mark.
    const std::string title = params.health < 1 ? text(kTextBadLuck) + "..." : text("#" + kTextCongratulations + "#!!!");
    m_title = LabelBMFont::create(title, kFontButtons);
    m_title->setRotation(tilt(2.f, 3.f));
    m_card->addChild(m_title);

    // 6. The rows: crystals, health, money.
    Node* crystalsIcon = nullptr;
    Node* healthIcon = nullptr;
    Node* scoredIcon = nullptr;
    Node* spentIcon = nullptr;

    CartridgeIcon* cartridges = CartridgeIcon::create(3);
    if (!cartridges) return false;
    cartridges->runAlways();
    // Everything the battle gave: the kills' drops and the new stars' crystals.
    m_crystalsLabel = LabelBMFont::create("+" + intToStr(params.crystals + params.starCrystals), kFontButtons);
    m_rowCrystals = createRow(cartridges, 1.5f, Vec2(-40.f * s, 25.f * s), m_crystalsLabel, &crystalsIcon);
    m_rowCrystals->setRotation(-tilt(2.f, 3.f));
    m_card->addChild(m_rowCrystals);

    HeartIcon* heart = HeartIcon::create();
    if (!heart) return false;
    m_healthLabel = LabelBMFont::create(intToStr(params.health) + "/" + intToStr(params.healthMax), kFontButtons);
    m_rowHealth = createRow(heart, 2.f, Vec2(), m_healthLabel, &healthIcon);
    m_rowHealth->setRotation(tilt(2.f, 3.f));
    m_card->addChild(m_rowHealth);

    m_rowMoney = createMoneyRow(params, &scoredIcon, &spentIcon);
    if (!m_rowMoney) return false;
    m_rowMoney->setRotation(-tilt(2.f, 3.f));
    m_card->addChild(m_rowMoney);

    // 7. Places on the card.
    m_snapshot->setPosition(180.f * s, 340.f * s);
    m_towerIcon->setPosition(170.f * s, 150.f * s);
    m_title->setPosition(520.f * s, 440.f * s);
    m_rowCrystals->setPosition(500.f * s, 370.f * s);
    m_rowHealth->setPosition(500.f * s, 290.f * s);
    m_rowMoney->setPosition(kRowsBackingX * s, 190.f * s);
    m_stars->setPosition(520.f * s, 90.f * s);

    // 8. The contents pop in one after the other.
    scheduleEntrance(m_title, Entrance::Text);
    scheduleEntrance(m_crystalsLabel, Entrance::Text);
    scheduleEntrance(crystalsIcon, Entrance::Image);
    scheduleEntrance(m_healthLabel, Entrance::Text);
    scheduleEntrance(healthIcon, Entrance::Image);
    scheduleEntrance(m_scoredLabel, Entrance::Text);
    scheduleEntrance(scoredIcon, Entrance::Image);
    scheduleEntrance(m_spentLabel, Entrance::Text);
    scheduleEntrance(spentIcon, Entrance::Image);
    scheduleEntrance(m_snapshot, Entrance::Image, 2);
    scheduleEntrance(m_towerIcon, Entrance::Image);
    for (int tag = kTagStarFirst; tag < kTagStarFirst + 3; ++tag)
        if (Node* star = m_stars->getChildByTag(tag)) scheduleEntrance(star, Entrance::Image);
    scheduleEntrance(m_closeButton, Entrance::Button);
    if (m_restartButton) scheduleEntrance(m_restartButton, Entrance::Button, 2);
    return true;
}

// Finds the lowest y, in world coordinates, that the buttons and the stars reach. Nodes without a
// parent are passed over, as their box can't be converted.
float StatisticsWindow::getControlsBottom() const {
    float bottom = 0.f;
    // Marks whether a first value has been taken. Starting the minimum from 0 would lose a lowest
    // edge at, say, y 35.
    bool any = false;
    auto take = [&](const Node* node) {
        if (!node || !node->getParent()) return;
        const Rect box = node->getBoundingBox();
        // The corners of the box, since the card leans a little.
        for (const Vec2& corner : {box.origin, Vec2(box.getMaxX(), box.getMinY())}) {
            const float y = node->getParent()->convertToWorldSpace(corner).y;
            bottom = any ? std::min(bottom, y) : y;
            any = true;
        }
    };
    // Buttons fly in from nothing: measure them at their full size.
    for (MenuItemImageWithText* button : {m_closeButton, m_restartButton}) {
        if (!button) continue;
        // The scale is put back right after measuring, so an entrance that is waiting or running
        // goes on from where it was.
        const float scale = button->getScale();
        button->setScale(1.f);
        take(button);
        button->setScale(scale);
    }
    for (const Node* star : m_stars->getChildren()) {
        const Rect box = star->getBoundingBox();
        const float y = m_stars->convertToWorldSpace(box.origin).y;
        bottom = any ? std::min(bottom, y) : y;
        any = true;
    }
    return bottom;
}

void StatisticsWindow::playSound(const std::string& name) { AudioEngine::shared()->playEffect2(name); }

// ---------------------------------------------------------------- building blocks

Menu* StatisticsWindow::createMenu(bool withRestart) {
    const float s = DesignScale;
    Menu* menu = Menu::create();
    menu->setPosition(Vec2(0.f, 0.f));

    // The battle scene gives the buttons their call-backs.
    m_closeButton = MenuItemImageWithText::create(kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons,
                                                  text(kTextClose));
    if (!m_closeButton) return nullptr;
    m_closeButton->setPosition(650.f * s, 20.f * s);
    menu->addChild(m_closeButton);

    if (withRestart) {
        m_restartButton = MenuItemImageWithText::create(kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons,
                                                        text(kTextRestart));
        if (!m_restartButton) return nullptr;
        m_restartButton->setPosition(400.f * s, 20.f * s);
        menu->addChild(m_restartButton);
    }
    // The two buttons of the row share one caption size.
    MenuItemImageWithText::shareCaptionSize({m_closeButton, m_restartButton});
    return menu;
}

Node* StatisticsWindow::createSnapshot(Node* node, const Rect& rect) {
    Node* holder = Node::create();
    holder->addChild(ImageManager::sprite(kPathSnapshotFrame), -1);
    Sprite* top = ImageManager::sprite(kPathSnapshotFrameTop);

    const int width = int(rect.size.width);
    const int height = int(rect.size.height);
    // The size is cut to whole numbers first, so a rectangle 0.8 wide counts as 0. Without a
    // scene, an area or a target the holder shows just the empty frame.
    RenderTexture* target = node && width > 0 && height > 0 ? RenderTexture::create(width, height) : nullptr;
    if (target) {
        // The area of the rectangle as it stands on screen now, drawn once.
        target->begin();
        Renderer* renderer = target->getRenderer();
        if (renderer && target->isDrawing()) {
            // The node is visited with its parent's transform, as it would be on screen. The shift
            // by the rectangle's origin then brings that corner to the picture's corner: with an
            // origin of (200, 100), something at (260, 130) on screen lands at (60, 30).
            Node* parent = node->getParent();
            const AffineTransform onScreen = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
            node->visit(*renderer, AffineTransform::translation(-rect.origin.x, -rect.origin.y) * onScreen, 255,
                        Color3B::white());
        }
        target->end();

        // The picture outlives its render target.
        RefPtr<Sprite> picture(target->getSprite());
        // The sprite must leave the render target before the holder can take it, as a node has one
        // parent at a time. The RefPtr keeps it alive in between, when no parent holds it.
        picture->removeFromParentAndCleanup(false);
        if (Texture* texture = picture->getTexture()) texture->setSmooth(true);
        const Size window = top->getContentSize();
        const float border = 8.f * DesignScale;
        // Width and height are fitted separately, so the picture fills the window whatever its
        // proportions. The border is the total for both sides: at scale 1, a window 208 wide and a
        // picture 400 wide give (208 - 8) / 400 = 0.5.
        picture->setScale((window.width - border) / float(width), (window.height - border) / float(height));
        holder->addChild(picture.get(), 0);
        m_snapshotPicture = picture.get();
    }
    // Above the picture, so that the frame's rim covers its edges.
    holder->addChild(top, 1);
    return holder;
}

Node* StatisticsWindow::createTowericon(const std::string& towerName) {
    const float s = DesignScale;
    Node* holder = Node::create();
    holder->addChild(ImageManager::sprite(kPathTowerFrame), -1);

    // The kind's round picture of the information card, fitted into the frame's well; a kind
    // without a picture keeps its frame and caption.
    SpriteFrame* frame =
        towerName.empty() ? nullptr : ImageManager::shared()->spriteFrame(kPlistGamescene + towerName + ".png");
    if (frame) {
        m_towerPicture = Sprite::createWithSpriteFrame(frame);
        m_towerPicture->setPosition(0.f, -20.f * s);
        const Size size = m_towerPicture->getContentSize();
        const float side = std::max(size.width, size.height);
        if (side > kTowerWell * s) m_towerPicture->setScale(kTowerWell * s / side);
        holder->addChild(m_towerPicture, 1);
    }

    LabelBMFont* caption = LabelBMFont::create(text("#" + kTextGreatestDamage + "#:"), kFontArial);
    caption->setPosition(0.f, 65.f * s);
    // A long word is set smaller rather than past the strip's rounded ends; where it would have to
    // go under the readable size (the half size), the shorter wording.
    caption->setFitWidth(kCaptionWidth * s);
    if (!caption->fitsIn(1)) caption->setString(text("#" + kTextGreatestDamage + "_short#:"));
    m_towerCaption = caption;
    holder->addChild(caption, 2);
    return holder;
}

Node* StatisticsWindow::createStarsNode(int stars) {
    const float s = DesignScale;
    Node* node = Node::create();
    // An empty node instead of null, because init() attaches the result and searches it for stars
    // without a check.
    if (stars < 1) return node;
    const int count = std::min(stars, 3);
    // Every star shown has the picture of the rating.
    const std::string& picture = count == 1 ? kPathStar1 : count == 2 ? kPathStar2 : kPathStar3;
    // The places fill from the left, so two stars stand at -85 and 0 and the right place stays
    // free.
    const float xs[3] = {-85.f, 0.f, 85.f};
    for (int i = 0; i < count; ++i) {
        Sprite* star = ImageManager::sprite(picture);
        star->setPosition(xs[i] * s, 0.f);
        // init() finds the stars again by these tags to book their entrances.
        node->addChild(star, 0, kTagStarFirst + i);
    }
    return node;
}

Node* StatisticsWindow::createRow(Node* icon, float iconScale, const Vec2& iconOffset, LabelBMFont* label,
                                  Node** holderOut) {
    Node* row = Node::create();
    row->setAnchorPoint(Vec2(0.5f, 0.5f));

    // The holder has the icon's scaled size; the icon fills it whatever its own anchor.
    const Size iconSize(icon->getContentSize().width * iconScale, icon->getContentSize().height * iconScale);
    // The holder itself stays at scale 1. Entrances end at scale 1, so running one on the icon
    // directly would undo its iconScale; they run on the holder instead, which is why it is handed
    // out through holderOut.
    Node* holder = Node::create();
    holder->setAnchorPoint(Vec2(0.f, 0.f));
    holder->setContentSize(iconSize);
    icon->setScale(iconScale);
    const Vec2& anchor = icon->getAnchorPoint();
    // Anchor times size puts the icon's lower left corner on the holder's. An icon 40 wide at
    // scale 1.5 is 60 wide; with an anchor of 0.5 it goes to x 30 and covers 0 to 60. The offset
    // then shifts it from there.
    icon->setPosition(anchor.x * iconSize.width + iconOffset.x, anchor.y * iconSize.height + iconOffset.y);
    holder->addChild(icon);
    row->addChild(holder);

    const Size labelSize = label->getContentSize();
    // The icon and label stand side by side, so their widths add up while the taller of the two
    // sets the height. The label is then centred on that height.
    const Size rowSize(iconSize.width + labelSize.width, std::max(iconSize.height, labelSize.height));
    row->setContentSize(rowSize);
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    label->setPosition(iconSize.width, rowSize.height / 2.f);
    row->addChild(label);

    *holderOut = holder;
    return row;
}

Node* StatisticsWindow::createMoneyRow(const InitParams& params, Node** scoredIcon, Node** spentIcon) {
    const float s = DesignScale;
    const float iconScale = 1.5f;
    Node* row = Node::create();
    row->setAnchorPoint(Vec2(0.5f, 0.5f));

    m_scoredLabel = LabelBMFont::create(text("#" + kTextScored + "#:") + " " + intToStr(params.scored), kFontButtons);
    m_spentLabel = LabelBMFont::create(text("#" + kTextSpent + "#:") + " " + intToStr(params.spent), kFontButtons);
    // Long sums are set smaller rather than past the row's backing.
    for (LabelBMFont* label : {m_scoredLabel, m_spentLabel}) label->setFitWidth(kMoneyLabelWidth * s);

    Node* holders[2] = {nullptr, nullptr};
    Size iconSize;
    for (Node*& holder : holders) {
        MoneyIcon* coin = MoneyIcon::create();
        iconSize = Size(coin->getContentSize().width * iconScale, coin->getContentSize().height * iconScale);
        coin->setScale(iconScale);
        const Vec2& anchor = coin->getAnchorPoint();
        coin->setPosition(anchor.x * iconSize.width, anchor.y * iconSize.height);
        holder = Node::create();
        holder->setAnchorPoint(Vec2(0.f, 0.5f));
        holder->setContentSize(iconSize);
        holder->addChild(coin);
        row->addChild(holder);
    }

    const Size scored = m_scoredLabel->getContentSize();
    const Size spent = m_spentLabel->getContentSize();
    const Size rowSize(iconSize.width + std::max(scored.width, spent.width), 2.f * scored.height);
    row->setContentSize(rowSize);

    const float labelX = iconSize.width + 25.f * s;
    const float scoredY = rowSize.height * 0.75f;
    const float spentY = rowSize.height * 0.25f;
    for (LabelBMFont* label : {m_scoredLabel, m_spentLabel}) {
        label->setAnchorPoint(Vec2(0.f, 0.5f));
        row->addChild(label);
    }
    m_scoredLabel->setPosition(labelX, scoredY);
    m_spentLabel->setPosition(labelX, spentY);
    holders[0]->setPosition(0.f, scoredY);
    holders[1]->setPosition(0.f, spentY);

    *scoredIcon = holders[0];
    *spentIcon = holders[1];
    return row;
}

// ---------------------------------------------------------------- entrances

void StatisticsWindow::scheduleEntrance(Node* node, Entrance kind, int steps) {
    // The start times are fixed; only the durations follow the speed.
    m_entranceTime += kEntranceStep * float(steps);
    // The clock moves on before it is read, and it does so for a null node too, so a missing piece
    // leaves a gap instead of pulling the later ones forward.
    const float start = m_entranceTime;
    // The speed is a factor on the duration, so larger means slower: 1 gives 0.25 s, 2 gives 0.5
    // s.
    const float d = 0.25f * m_speed;
    if (!node) return;

    switch (kind) {
        case Entrance::Text:
            // Waits at triple size and fully transparent. The fade takes half as long as the
            // shrinking, so the text is opaque before it settles.
            node->setScale(3.f);
            node->setOpacity(0);
            node->runAction(Sequence::create({
                DelayTime::create(start),
                Spawn::create({
                    FadeTo::create(d / 2.f, 255),
                    CallFunc::create([this] { playSound(kSoundAppearanceText); }),
                    EaseBackOut::create(ScaleTo::create(d, 1.f)),
                }),
            }));
            break;
        case Entrance::Image:
            node->setScale(3.f);
            // Hidden by visibility instead of opacity, so Show has to come before the scaling in
            // the sequence, or the shrinking would go unseen.
            node->setVisible(false);
            node->runAction(Sequence::create({
                DelayTime::create(start),
                Show::create(),
                CallFunc::create([this] { playSound(kSoundAppearanceImage); }),
                EaseBackOut::create(ScaleTo::create(d, 1.f)),
            }));
            break;
        case Entrance::Button: {
            auto* item = dynamic_cast<MenuItem*>(node);
            // A node that isn't a menu item stays as it is, visible and at its own scale, though
            // its time on the clock is used up.
            if (!item) return;
            // A tap during the fly-in does nothing.
            const bool enabled = item->isEnabled();
            // The last step puts back the state found here instead of simply enabling, so a button
            // that was disabled before stays disabled.
            item->setEnabled(false);
            item->setScale(0.f);
            item->runAction(Sequence::create({
                DelayTime::create(start),
                CallFunc::create([this] { playSound(kSoundButtonAppearance); }),
                EaseBackOut::create(ScaleTo::create(d, 1.f)),
                CallFunc::create([item, enabled] { item->setEnabled(enabled); }),
            }));
            break;
        }
    }
}

void StatisticsWindow::appearance(FiniteTimeAction* then) {
    // Hidden and shrunk at once, so the card can't be seen during the one second before Show.
    m_card->setVisible(false);
    m_card->setScale(0.f);
    m_dimmer->setOpacity(0);

    std::vector<FiniteTimeAction*> steps = {
        DelayTime::create(1.f),
        Show::create(),
        CallFunc::create([this] { playSound(kSoundStatisticAppearance); }),
        EaseBackOut::create(ScaleTo::create(0.2f, 1.f)),
    };
    // Runs last in the sequence, after the card has reached full size.
    if (then) steps.push_back(then);
    // Stops actions of the card only. The entrances run on its contents, so the ones booked by
    // init() are left alone.
    m_card->stopAllActions();
    m_card->runAction(Sequence::create(steps));
    // Starts without the card's delay, so the screen is already dark, at 192 of 255 or about three
    // quarters, when the card comes up.
    m_dimmer->runAction(FadeTo::create(0.5f, 192));
}

void StatisticsWindow::disappearance(FiniteTimeAction* then) {
    // A second tap while the card leaves must not close the battle twice.
    m_menu->setEnabled(false);
    std::vector<FiniteTimeAction*> steps = {EaseBackIn::create(ScaleTo::create(0.2f, 0.f))};
    if (then) steps.push_back(then);
    // Ends an appearance that is still running, which would otherwise pull the scale back up; the
    // action the caller gave to it is dropped if it hasn't run yet. The dimmer isn't touched here.
    m_card->stopAllActions();
    m_card->runAction(Sequence::create(steps));
}

// Needs no null check, since init() fails without a close button.
void StatisticsWindow::setCallBackOnClose(Callback callback) { m_closeButton->setCallback(std::move(callback)); }

void StatisticsWindow::setCallBackOnRestart(Callback callback) {
    // After a three star result there is no such button and the call-back is simply not stored, so
    // the caller needn't check the rating first.
    if (m_restartButton) m_restartButton->setCallback(std::move(callback));
}
