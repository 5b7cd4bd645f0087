#include "scenes/DifficultyChoice.h"

#include <cmath>

#include "game/GameBoard.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/LabelBMFont.h"
#include "platform/Menu.h"
#include "scenes/GameGS.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/DesignScale.h"
#include "support/Language.h"
#include "support/resources.h"

using namespace platform;

namespace {

// Full-size: the caption ends left of the button, the factors begin right of it, each within its
// width (the garage's top bar, between its title and its side panel).
constexpr float kCaptionRight = -125.f;
constexpr float kCaptionWidth = 200.f;
constexpr float kFactorsLeft = 125.f;
constexpr float kFactorsWidth = 290.f;

// The line of text `key` for a factor (0.7 reads 70).
std::string percentLine(const std::string& key, float factor) {
    std::string line = text(key);
    const size_t at = line.find(kTextPercent);
    if (at != std::string::npos) line.replace(at, kTextPercent.size(), std::to_string(std::lround(factor * 100.f)));
    return line;
}

// The text, or where it would not fit the label's width in `lines` lines at a readable size (the
// half size), the shorter one.
void setFitting(LabelBMFont* label, const std::string& text, const std::string& shorter, int lines) {
    label->setString(text);
    if (!label->fitsIn(lines)) label->setString(shorter);
}

}  // namespace

DifficultyChoice* DifficultyChoice::create() {
    auto* node = new DifficultyChoice();
    return createAutoreleased(node, node->init()) ? node : nullptr;
}

std::string DifficultyChoice::factorsText(Difficulty::Level level, bool shorter) {
    const std::string suffix = shorter ? "_short" : "";
    return percentLine(kTextDifficultyHealth + suffix, Difficulty::healthFactor(level)) + "\n" +
           percentLine(kTextDifficultyReward + suffix, Difficulty::rewardFactor(level));
}

bool DifficultyChoice::init() {
    if (!Node::init()) return false;
    const float s = DesignScale;
    m_level = Difficulty::chosen();

    LabelBMFont* caption = LabelBMFont::create("", kFontArial);
    caption->setFitWidth(kCaptionWidth * s);
    setFitting(caption, text(kTextDifficulty), text(kTextDifficulty + "_short"), 1);
    caption->setAnchorPoint(Vec2(1.f, 0.5f));
    caption->setPosition(kCaptionRight * s, 0.f);
    addChild(caption);

    m_button = MenuItemImageWithText::create(kPathButtonMenuNormal, kPathButtonMenuSelect, kFontButtons, "",
                                             [this](MenuItem*) { step(); });
    if (!m_button) return false;
    m_menu = Menu::create({m_button});
    m_menu->setPosition(0.f, 0.f);
    m_button->setPosition(0.f, 0.f);
    addChild(m_menu);

    m_factors = LabelBMFont::create("", kFontArial);
    m_factors->setAlignment(TextAlignment::Left);
    m_factors->setFitWidth(kFactorsWidth * s);
    m_factors->setAnchorPoint(Vec2(0.f, 0.5f));
    m_factors->setPosition(kFactorsLeft * s, 0.f);
    addChild(m_factors);
    show();
    return true;
}

void DifficultyChoice::show() {
    m_button->setText(text(Difficulty::textKey(m_level)));
    setFitting(m_factors, factorsText(m_level), factorsText(m_level, true), 2);
}

void DifficultyChoice::step() {
    if (!m_enabled) return;
    m_level = Difficulty::next(m_level);
    Difficulty::choose(m_level);
    // The battle made for this garage takes it while no creep has entered yet.
    if (GameGS* battle = GameGS::getInstance())
        if (GameBoard* board = battle->getGameBoard())
            if (!battle->isStarted()) board->setDifficulty(m_level);
    show();
}

void DifficultyChoice::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_menu) m_menu->setEnabled(enabled);
}

void DifficultyChoice::onEnter() {
    Node::onEnter();
    if (m_keys) return;
    m_keys = EventListenerKeyboard::create();
    m_keys->onKeyReleased = [this](KeyCode key, char character) {
        if (key == KeyCode::Character && (character == 'd' || character == 'D')) step();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keys, this);
}

void DifficultyChoice::onExit() {
    if (m_keys) Director::getInstance()->getEventDispatcher()->removeEventListener(m_keys);
    m_keys = nullptr;
    Node::onExit();
}
