#pragma once
// The language picker, laid over the main menu by its language button: every language the game
// has, each button captioned with the language's own name, in two columns over the dimmed menu. A
// tap makes that language the player's choice (stored for the next runs) and closes the picker;
// the back key closes it without a change. Closing removes it and tells the menu.

#include <functional>
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "scenes/BackKey.h"

class GameMenu;
class MenuItemImageWithText;

class LanguagePicker : public platform::Layer {
public:
    static LanguagePicker* create(std::function<void()> closed);

    // The language of each button, in the order of the buttons (the order of the language list).
    const std::vector<std::string>& languages() const { return m_languages; }
    const std::vector<MenuItemImageWithText*>& buttons() const { return m_buttons; }

    void onEnter() override;
    void onExit() override;

protected:
    explicit LanguagePicker(std::function<void()> closed) : m_closed(std::move(closed)) {}
    bool init() override;

private:
    void pick(const std::string& id);
    void close();

    std::vector<std::string> m_languages;
    std::vector<MenuItemImageWithText*> m_buttons;   // children of the two columns
    std::vector<GameMenu*> m_columns;                // children
    std::function<void()> m_closed;
    BackKey m_backKey;
    bool m_closing = false;
};
