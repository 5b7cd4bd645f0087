#pragma once
// The difficulty button of the garage: a caption, one text button naming the difficulty of the
// next battle (a tap, or the key D, steps casual, normal, veteran and round again) and a line of what
// it does to the creeps' health and the money of a kill. The choice is stored, and it is the
// difficulty of the battle the garage leads to unless that battle has already begun.

#include "platform/EventListenerKeyboard.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "support/Difficulty.h"

namespace platform {
class LabelBMFont;
class Menu;
}  // namespace platform

class MenuItemImageWithText;

class DifficultyChoice : public platform::Node {
public:
    // Centred on its position, showing the player's choice.
    static DifficultyChoice* create();

    // The next difficulty in turn: stored, shown, and given to the waiting battle.
    void step();
    Difficulty::Level getLevel() const { return m_level; }
    // The lines of factors of a level, in the running language (in their short wording, which the
    // choice shows where the long one does not fit).
    static std::string factorsText(Difficulty::Level level, bool shorter = false);

    MenuItemImageWithText* getButton() const { return m_button; }
    platform::Menu* getMenu() const { return m_menu; }
    platform::LabelBMFont* getFactorsLabel() const { return m_factors; }
    // Taps and the key only while enabled (the garage disables it under a card).
    void setEnabled(bool enabled);

    void onEnter() override;
    void onExit() override;

protected:
    DifficultyChoice() = default;
    bool init() override;

private:
    void show();

    Difficulty::Level m_level = Difficulty::normal;
    platform::Menu* m_menu = nullptr;                 // children
    MenuItemImageWithText* m_button = nullptr;
    platform::LabelBMFont* m_factors = nullptr;
    bool m_enabled = true;
    platform::RefPtr<platform::EventListenerKeyboard> m_keys;
};
