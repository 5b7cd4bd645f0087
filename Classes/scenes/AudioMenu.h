#pragma once
// The sound and music switches in the top right corner: one button of each pair shows, the one
// that matches the stored switch. A tap flips the switch; the sound service then tells every
// switch menu on screen to show the other button.

// Menu.h only declares its touch listener; a class derived from it needs the whole type.
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Menu.h"
#include "support/IAudioMenu.h"

class MenuItemImageWithText;

class AudioMenu : public platform::Menu, public IAudioMenu {
public:
    // At (0, 0), registered with the sound service.
    static AudioMenu* create();
    ~AudioMenu() override;

    // Shows the buttons that match "sound_enabled" and "music_enabled".
    void check() override;

    MenuItemImageWithText* getSoundOnButton() const { return m_soundOn; }
    MenuItemImageWithText* getSoundOffButton() const { return m_soundOff; }
    MenuItemImageWithText* getMusicOnButton() const { return m_musicOn; }
    MenuItemImageWithText* getMusicOffButton() const { return m_musicOff; }

protected:
    AudioMenu() = default;
    bool init() override;

private:
    MenuItemImageWithText* m_soundOn = nullptr;   // children
    MenuItemImageWithText* m_soundOff = nullptr;
    MenuItemImageWithText* m_musicOn = nullptr;
    MenuItemImageWithText* m_musicOff = nullptr;
    bool m_registered = false;
};
