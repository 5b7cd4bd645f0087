/*
 * Puts two pairs of buttons in the top right corner, the two of a pair on the same spot, so that
 * check decides by visibility which one can be seen. A tap changes nothing in the menu itself: it
 * calls the audio engine, and the buttons change when check reads the stored settings again. check
 * uses all four buttons without testing them, so it may be called only after init has succeeded.
 */
#include "scenes/AudioMenu.h"

#include "platform/Director.h"
#include "platform/UserDefault.h"
#include "scenes/MenuItemImageWithText.h"
#include "support/AudioEngine.h"
#include "support/DesignScale.h"
#include "support/resources.h"

using namespace platform;

AudioMenu* AudioMenu::create() {
    auto* menu = new AudioMenu();
    return createAutoreleased(menu, menu->init());
}

AudioMenu::~AudioMenu() {
    // A menu whose init failed early was not added to the engine, so there is nothing to take
    // back.
    if (m_registered) AudioEngine::shared()->removeMenu(this);
}

bool AudioMenu::init() {
    if (!Menu::init()) return false;
    const float d = 75.f * DesignScale;
    const Size visible = Director::getInstance()->getVisibleSize();
    // A thumb's width apart, middle to middle, so that each keeps its whole hit area.
    const Vec2 soundPlace(visible.width - d - kThumbSize * DesignScale, visible.height - d);
    // With a scale of 1 and a visible area of 1000 by 600 this is (925, 525).
    const Vec2 musicPlace(visible.width - d, visible.height - d);

    auto button = [this](const std::string& normal, const std::string& selected, const Vec2& place,
                         std::function<void()> tap) {
        MenuItemImageWithText* item = MenuItemImageWithText::create(normal, selected, kFontButtons, "",
                                                                    [tap](MenuItem*) { tap(); });
        if (!item) return item;
        item->setPosition(place);
        // Keeps what follows the last colon: "sheet::on.png" becomes "on.png". Without a colon
        // rfind gives npos, adding 1 wraps to 0, and the whole string is the name.
        item->setName(normal.substr(normal.rfind(':') + 1));   // named after its picture
        addChild(item);
        return item;
    };
    // Switching sound off plays no click: it would not be heard.
    m_soundOn = button(kPathButtonSoundOnN, kPathButtonSoundOnS, soundPlace,
                       [] { AudioEngine::shared()->soundEnabled(false); });
    // Sound is switched on before the click is played, as the click would be silent the other way
    // round.
    m_soundOff = button(kPathButtonSoundOffN, kPathButtonSoundOffS, soundPlace, [] {
        AudioEngine::shared()->soundEnabled(true);
        AudioEngine::shared()->playEffect(kSoundButtonClick, false);
    });
    m_musicOn = button(kPathButtonMusicOnN, kPathButtonMusicOnS, musicPlace, [] {
        AudioEngine::shared()->musicEnabled(false);
        AudioEngine::shared()->playEffect(kSoundButtonClick, false);
    });
    m_musicOff = button(kPathButtonMusicOffN, kPathButtonMusicOffS, musicPlace, [] {
        AudioEngine::shared()->musicEnabled(true);
        AudioEngine::shared()->playEffect(kSoundButtonClick, false);
    });
    if (!m_soundOn || !m_soundOff || !m_musicOn || !m_musicOff) return false;

    setPosition(Vec2(0.f, 0.f));
    // Comes last, when the four buttons are known to exist, because a registered menu can be asked
    // to check itself.
    AudioEngine::shared()->addMenu(this);
    m_registered = true;
    return true;
}

void AudioMenu::check() {
    UserDefault* settings = UserDefault::getInstance();
    // A setting that was not stored yet counts as on.
    const bool sound = settings->getBoolForKey(kUserSoundEnabled, true);
    const bool music = settings->getBoolForKey(kUserMusicEnabled, true);
    m_soundOn->setVisible(sound);
    m_soundOff->setVisible(!sound);
    m_musicOn->setVisible(music);
    m_musicOff->setVisible(!music);
}
