#pragma once
// The game's sound service: music and sound effects through the platform's audio, the player's two
// switches (sound effects, music) kept in the stored settings, and the switch menus told when a
// switch changes. Switching off never stops a sound: it turns its volume to 0, so effects and music
// go on silently and are heard again when switched back on. An effect may be recorded in up to
// three variants, "name.0.ogg" to "name.2.ogg", one of which is picked at random each time.

#include <string>
#include <unordered_map>
#include <vector>

#include "support/IAudioMenu.h"
#include "support/resources.h"
#include "support/support.h"

// Sound effects, below kPathSound.
inline const std::string kSoundButtonClick = kPathSound + "button_click.ogg";
inline const std::string kSoundButtonAppearance = kPathSound + "button_in.ogg";
inline const std::string kSoundLevelPackMoveEnded = kPathSound + "lp_move_finish.ogg";
inline const std::string kSoundGamePauseOn = kPathSound + "game_pause_on.ogg";
inline const std::string kSoundGamePauseOff = kPathSound + "game_pause_off.ogg";
inline const std::string kSoundGameFastModeOn = kPathSound + "game_fastmode_on.ogg";
inline const std::string kSoundGameFastModeOff = kPathSound + "game_fastmode_off.ogg";
inline const std::string kSoundGameTowerSelect = kPathSound + "game_select_tower.ogg";
inline const std::string kSoundGameTowerPlaceSelect = kPathSound + "game_select_place.ogg";
inline const std::string kSoundGameTowerBuy = kPathSound + "game_tower_buy.ogg";
inline const std::string kSoundGameTowerBuyCancel = kPathSound + "game_tower_buy_cancel.ogg";
inline const std::string kSoundGameTowerSelling = kPathSound + "game_tower_selling.ogg";
inline const std::string kSoundGameTowerUpgrade = kPathSound + "game_tower_upgrade.ogg";
inline const std::string kSoundGameTowerUpgradeCancel = kPathSound + "game_tower_upgrade_cancel.ogg";
inline const std::string kSoundGameMoneyAdd = kPathSound + "game_money_add.ogg";
inline const std::string kSoundGameCrystalAdd = kPathSound + "game_crystal_add.ogg";
inline const std::string kSoundGameFinishSuccess = kPathSound + "game_win.ogg";
inline const std::string kSoundGameFinishFailed = kPathSound + "game_fail.ogg";
inline const std::string kSoundStatisticAppearance = kPathSound + "statistic_appearance.ogg";
inline const std::string kSoundAppearanceText = kPathSound + "appearance_text.ogg";
inline const std::string kSoundAppearanceImage = kPathSound + "appearance_image.ogg";
inline const std::string kSoundGameStart = kPathSound + "game_start.ogg";
inline const std::string kSoundGameBaseHit = kPathSound + "game_base_hit.ogg";
inline const std::string kSoundKillGround = kPathSound + "kill_ground.ogg";
inline const std::string kSoundKillVehicle = kPathSound + "kill_vehicle.ogg";
inline const std::string kSoundKillAir = kPathSound + "kill_air.ogg";
inline const std::string kSoundTowerAckAckShoot = kPathSound + "ackack_shoot.ogg";
inline const std::string kSoundTowerAckAckBulletHit = kPathSound + "ackack_bullet_hit.ogg";
inline const std::string kSoundTowerFlaregunRacketHit = kPathSound + "flaregun_racket_hit.ogg";
inline const std::string kSoundTowerFlaregunCocking = kPathSound + "flaregun_cocking.ogg";
inline const std::string kSoundTowerFlaregunRelax = kPathSound + "flaregun_relax.ogg";
inline const std::string kSoundTowerFiregunShoot = kPathSound + "firegun_shoot.ogg";
inline const std::string kSoundTowerTeslaShoot = kPathSound + "tesla_shoot.ogg";
inline const std::string kSoundTowerTeslaRelax = kPathSound + "tesla_relax.ogg";
inline const std::string kSoundTowerLaserShoot = kPathSound + "laser_shoot.ogg";
inline const std::string kSoundTowerLaserCharge = kPathSound + "laser_charge.ogg";
inline const std::string kSoundTowerLaserCocking = kPathSound + "laser_cocking.ogg";
inline const std::string kSoundTowerLaserRelax = kPathSound + "laser_relax.ogg";
inline const std::string kSoundTowerNitrogenShoot = kPathSound + "nitrogen_shoot.ogg";

class AudioEngine : public mlSinglton<AudioEngine> {
public:
    // Applies the stored switches (default on) so that the volumes match them from the first sound.
    // The game reaches the one service through shared(); a test may build its own.
    AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Effects volume 1 or 0, the switch stored, every registered menu checked.
    void soundEnabled(bool on);
    // The same for the music.
    void musicEnabled(bool on);
    static bool isSoundEnabled();
    static bool isMusicEnabled();

    // Registers the menu and checks it at once; a menu registered twice is kept once.
    void addMenu(IAudioMenu* menu);
    void removeMenu(IAudioMenu* menu);

    // Starts the track looping in place of the running one; the track already started goes on.
    void playMusic(const std::string& path);
    // Plays a random variant of the effect, else its plain file. The platform's effect id, or -1
    // when neither file exists.
    int playEffect(const std::string& name, bool loop = false, float pan = 0.f);
    // While quiet (a battle rebuilt from its log in a blink), one-shot effects are not played;
    // loops still start, so that what goes on sounding afterwards does.
    void setQuiet(bool on) { m_quiet = on; }
    bool isQuiet() const { return m_quiet; }
    // The name of the effect last asked for (played or not), for a look at what an event sounds like.
    const std::string& lastEffect() const { return m_lastEffect; }
    // playEffect(name, false, 0) for timed call-backs.
    void playEffect2(const std::string& name);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);

    // Engine loops of moving units. Any number may run, but only the kAudibleEngines nearest the
    // listener sound: each of those holds a mixer channel, the others wait silently (no channel)
    // and take over as they come nearer. So a crowded wave never leaves the shots without a
    // channel. The id works with stopEffect, pauseEffect and resumeEffect; -1 when no file.
    static constexpr int kAudibleEngines = 8;
    // An engine joining or leaving the chosen ones swells in or dies away over this (seconds).
    static constexpr float kEngineFade = 0.08f;
    int playEngine(const std::string& name, float x, float y);
    void moveEngine(int id, float x, float y);
    void setListener(float x, float y);
    // Gives the channels to the nearest engines; the battle calls it a few times a second.
    void updateEngines();
    bool isEngineAudible(int id) const;
    int audibleEngines() const;

    // The file playEffect plays for `name`: a random variant when it exists, else the name when it
    // exists, else "".
    static std::string effectFile(const std::string& name);
    // `name` without its last n characters, ".", a random number below k, then those n characters:
    // ("a/shot.ogg", 4, 3) gives "a/shot.0.ogg", "a/shot.1.ogg" or "a/shot.2.ogg".
    static std::string m_image_directory(const std::string& name, int n, int k);

private:
    void checkMenus();
    struct Engine {
        std::string file;
        float x = 0, y = 0;
        bool paused = false;
        unsigned channel = 0;   // the platform's effect id while audible, else 0
    };
    void sound(Engine& engine);
    void silence(Engine& engine);

    std::string m_music;
    std::string m_lastEffect;
    std::vector<IAudioMenu*> m_menus;
    bool m_quiet = false;
    std::unordered_map<int, Engine> m_engines;
    int m_nextEngine = kFirstEngineId;
    int m_audible = 0;
    float m_listenerX = 0, m_listenerY = 0;
    // Engine ids lie far above the platform's effect ids, so either kind can be stopped by id.
    static constexpr int kFirstEngineId = 1 << 30;
};
