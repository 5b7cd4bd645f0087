/*
 * Runs AudioEngine against the real platform::Audio device to check how stored switches become
 * volumes, how an effect name becomes a file, and how a limited number of engine loops share the
 * channels. The device is one instance for the whole process, so state set in one test would reach
 * the next; the fixture restores both volumes after each test. Tests that need playback open the
 * device themselves, skip if that fails and close it at the end. Choices of files are random, so
 * they are checked as sets gathered over many draws after seeding Random.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "SupportFixture.h"
#include "platform/Audio.h"
#include "support/AudioEngine.h"
#include "support/Random.h"

using support_test::writeFile;

namespace {

// Keeps the sound switch as it reads during the latest check(), so a test sees what a menu would
// have drawn at that moment and not just that it was told.
struct CountingMenu : IAudioMenu {
    int checks = 0;
    bool soundShown = false;
    void check() override {
        ++checks;
        soundShown = AudioEngine::isSoundEnabled();
    }
};

class AudioEngineTest : public support_test::SupportFixture {
protected:
    // The volumes live in the shared device and outlive the test; without this a test that muted
    // effects would leave the next one starting at 0.
    void TearDown() override {
        platform::Audio::getInstance()->setEffectsVolume(1.f);
        platform::Audio::getInstance()->setBackgroundMusicVolume(1.f);
        SupportFixture::TearDown();
    }
    static float effectsVolume() { return platform::Audio::getInstance()->getEffectsVolume(); }
    static float musicVolume() { return platform::Audio::getInstance()->getBackgroundMusicVolume(); }
};

// Every file the effect `name` is played from over many tries.
std::set<std::string> filesPlayed(const std::string& name) {
    // Sixty draws stand for all possible results: with three equally likely variants, the chance
    // of missing one is about 3 * (2/3)^60, far below one in a billion.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(AudioEngine::effectFile(name));
    return seen;
}

}  // namespace

TEST_F(AudioEngineTest, AFreshInstallationHasSoundAndMusicOn) {
    // Both volumes start at 0 so that the 1 expected below can only come from constructing the
    // engine.
    platform::Audio::getInstance()->setEffectsVolume(0.f);
    platform::Audio::getInstance()->setBackgroundMusicVolume(0.f);
    AudioEngine audio;
    EXPECT_TRUE(AudioEngine::isSoundEnabled());
    EXPECT_TRUE(AudioEngine::isMusicEnabled());
    EXPECT_FLOAT_EQ(effectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(musicVolume(), 1.f);
}

TEST_F(AudioEngineTest, StoredSwitchesSetTheVolumesFromTheStart) {
    // Must come before the engine is built, since the volumes are checked straight after
    // construction. The two switches differ, so mixing up their keys would show.
    useInstallation({{"sound_enabled", "false"}, {"music_enabled", "true"}});
    AudioEngine audio;
    EXPECT_FALSE(AudioEngine::isSoundEnabled());
    EXPECT_FLOAT_EQ(effectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(musicVolume(), 1.f);
}

TEST_F(AudioEngineTest, SwitchesBecomeVolumesAreStoredAndTellTheMenus) {
    AudioEngine audio;
    CountingMenu shown, gone;
    audio.addMenu(&shown);
    audio.addMenu(&gone);
    EXPECT_EQ(shown.checks, 1) << "checked when registered";
    // Removed before any switch is flipped, so its count must stay at the 1 it got on
    // registration.
    audio.removeMenu(&gone);

    struct Case {
        bool sound, music;
    } cases[] = {{false, true}, {false, false}, {true, false}, {true, true}};
    int checks = shown.checks;
    for (const Case& c : cases) {
        audio.soundEnabled(c.sound);
        audio.musicEnabled(c.music);
        // Each call tells the menus even when the value stays the same: the first case changes
        // only the sound, yet the count goes from 1 to 3.
        checks += 2;
        EXPECT_FLOAT_EQ(effectsVolume(), c.sound ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(musicVolume(), c.music ? 1.f : 0.f);
        EXPECT_EQ(shown.checks, checks);
        // The latest check came from musicEnabled, so this reads the sound switch set one call
        // earlier.
        EXPECT_EQ(shown.soundShown, c.sound);
        reloadSettings();   // a switch the player flips outlives the run
        // The default is true, so it is the cases with false that prove the key was really
        // written.
        EXPECT_EQ(settings()->getBoolForKey("sound_enabled", true), c.sound);
        EXPECT_EQ(settings()->getBoolForKey("music_enabled", true), c.music);
    }
    EXPECT_EQ(gone.checks, 1) << "a removed menu is not told";
}

TEST_F(AudioEngineTest, VariantNamesGoBeforeTheExtension) {
    Random::setSeed(7);
    std::set<std::string> seen;
    // The 4 is the length of the tail ".ogg" and the 3 the number of variants: a number from 0 to
    // 2 goes in before the last four characters.
    for (int i = 0; i < 60; ++i) seen.insert(AudioEngine::m_image_directory("audio/sounds_ogg/shot.ogg", 4, 3));
    EXPECT_EQ(seen, (std::set<std::string>{"audio/sounds_ogg/shot.0.ogg", "audio/sounds_ogg/shot.1.ogg",
                                           "audio/sounds_ogg/shot.2.ogg"}));
    EXPECT_EQ(AudioEngine::m_image_directory("ab", 4, 1), ".0ab") << "a name shorter than its tail";
}

TEST_F(AudioEngineTest, EffectsPlayARandomVariantElseThePlainFile) {
    std::string root = m_dir + "/res";
    // Empty files are enough, because choosing a variant depends only on which files exist.
    for (const char* file : {"three.0.ogg", "three.1.ogg", "three.2.ogg", "three.ogg", "plain.ogg", "one.1.ogg", "one.ogg"})
        writeFile(root + "/audio/sounds_ogg/" + file, "");
    platform::FileUtils::getInstance()->setResourceRoot(root);
    const std::string dir = "audio/sounds_ogg/";
    Random::setSeed(11);
    EXPECT_EQ(filesPlayed(dir + "three.ogg"),
              (std::set<std::string>{dir + "three.0.ogg", dir + "three.1.ogg", dir + "three.2.ogg"}));
    EXPECT_EQ(filesPlayed(dir + "plain.ogg"), std::set<std::string>{dir + "plain.ogg"});
    // Only variant 1 exists, so a draw of 0 or 2 ends at one.ogg.
    EXPECT_EQ(filesPlayed(dir + "one.ogg"), (std::set<std::string>{dir + "one.1.ogg", dir + "one.ogg"}))
        << "a variant that is missing falls back to the plain file";
    // With neither a variant nor the plain file the name comes back empty, and playEffect turns
    // that into -1.
    EXPECT_EQ(AudioEngine::effectFile(dir + "none.ogg"), "");
    AudioEngine audio;
    EXPECT_EQ(audio.playEffect(dir + "none.ogg"), -1);
}

TEST_F(AudioEngineTest, SwitchedOffEffectsStillPlaySilently) {
    // The last argument 0 keeps a driver already chosen in the environment; otherwise SDL's dummy
    // driver lets the test run without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Audio* device = platform::Audio::getInstance();
    if (!device->open()) GTEST_SKIP() << "no audio device";
    AudioEngine audio;
    audio.soundEnabled(false);
    int id = audio.playEffect(kSoundTowerFiregunShoot, true);
    EXPECT_GT(id, 0);
    // The id from playEffect is also the device's id, so the device can be asked about it
    // directly.
    EXPECT_TRUE(device->isEffectPlaying(unsigned(id)));
    audio.soundEnabled(true);
    EXPECT_TRUE(device->isEffectPlaying(unsigned(id))) << "switching on makes it heard, not restarted";
    audio.stopEffect(id);
    EXPECT_FALSE(device->isEffectPlaying(unsigned(id)));
    device->close();
}

namespace {

// The device with the dummy driver, or a skipped test without one.
platform::Audio* openDevice() {
    // Returns null instead of skipping here, because GTEST_SKIP only leaves the function it stands
    // in; each caller must skip for itself.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Audio* device = platform::Audio::getInstance();
    return device->open() ? device : nullptr;
}

const std::string kEngine = kPathSound + "tank_move.ogg";

}  // namespace

TEST_F(AudioEngineTest, OnlyTheNearestEnginesSoundAndTheyFollowTheCreeps) {
    platform::Audio* device = openDevice();
    if (!device) GTEST_SKIP() << "no audio device";
    AudioEngine audio;
    audio.setListener(0, 0);
    // A crowded wave: 40 engines, the one at index i standing 10 * (i + 1) away.
    std::vector<int> ids;
    // Started from the far end: ids[0] stands at 400 and ids[39] at 10, so starting order is the
    // reverse of nearness.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEngine(kEngine, 10.f * float(40 - i), 0));
    // Engines beyond the audible limit get an id too, so a valid id does not mean the engine is
    // heard.
    for (int id : ids) EXPECT_GT(id, 0);
    EXPECT_EQ(audio.audibleEngines(), AudioEngine::kAudibleEngines) << "the first ones take the room there is";
    EXPECT_EQ(device->playingEffects(), AudioEngine::kAudibleEngines);

    // Channels are handed out by distance here; until this call the earliest started, which are
    // the farthest, hold them.
    audio.updateEngines();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(audio.isEngineAudible(ids[i]), i >= ids.size() - AudioEngine::kAudibleEngines) << "engine " << i;
    // Engines losing their channel may still be fading while the nearer ones start, so both groups
    // can count at once.
    EXPECT_LE(device->playingEffects(), 2 * AudioEngine::kAudibleEngines) << "the ones let go only die away";

    // The farthest comes nearest and the nearest drives off: they swap.
    audio.moveEngine(ids.front(), 1, 0);
    audio.moveEngine(ids.back(), 5000, 0);
    audio.updateEngines();
    EXPECT_TRUE(audio.isEngineAudible(ids.front()));
    EXPECT_FALSE(audio.isEngineAudible(ids.back()));

    // One that stops hands its channel on; a paused one keeps its channel, paused.
    audio.stopEffect(ids.front());
    audio.pauseEffect(ids[ids.size() - 2]);
    audio.updateEngines();
    EXPECT_EQ(audio.audibleEngines(), AudioEngine::kAudibleEngines);
    // With room for 8, say, ids[31] to ids[38] should sound now: ids[0] has stopped and ids[39] is
    // at 5000, which lets in ids[31] at 90.
    EXPECT_TRUE(audio.isEngineAudible(ids[ids.size() - 1 - AudioEngine::kAudibleEngines]))
        << "the next nearest takes the free channel";
    EXPECT_TRUE(audio.isEngineAudible(ids[ids.size() - 2]));
    audio.resumeEffect(ids[ids.size() - 2]);

    // However many engines run, every shot of a burst finds a channel.
    std::vector<unsigned> shots;
    // As many shots as there are channels, while engines hold some of them, so the later shots
    // must push out earlier ones.
    for (int i = 0; i < platform::Audio::channels(); ++i)
        shots.push_back(device->playEffect(kSoundTowerAckAckShoot.c_str()));
    for (unsigned shot : shots) EXPECT_GT(shot, 0u);
    EXPECT_TRUE(device->isEffectPlaying(shots.back()));
    EXPECT_FALSE(device->isEffectPlaying(shots.front())) << "the oldest shot made way for the newest";
    EXPECT_EQ(audio.audibleEngines(), AudioEngine::kAudibleEngines) << "no engine lost its channel to a shot";
    // Covers ids without a channel and ids.front(), which is stopped here a second time.
    for (int id : ids) audio.stopEffect(id);
    EXPECT_EQ(audio.audibleEngines(), 0);
    device->close();
}

TEST_F(AudioEngineTest, WithEveryChannelLoopingANewEffectFindsNone) {
    platform::Audio* device = openDevice();
    if (!device) GTEST_SKIP() << "no audio device";
    std::vector<unsigned> loops;
    for (int i = 0; i < platform::Audio::channels(); ++i) loops.push_back(device->playEffect(kEngine, true));
    for (unsigned loop : loops) EXPECT_GT(loop, 0u);
    EXPECT_EQ(device->playEffect(kSoundTowerAckAckShoot), 0u) << "a loop is never cut for a one-shot";
    for (unsigned loop : loops) EXPECT_TRUE(device->isEffectPlaying(loop));
    // One dying away is gone for its id at once, and makes way for the next sound.
    device->fadeOutEffect(loops.front(), 0.5f);
    EXPECT_FALSE(device->isEffectPlaying(loops.front()));
    // Nothing waits for the half-second fade, so the shot has to take over a channel that is still
    // dying away.
    unsigned shot = device->playEffect(kSoundTowerAckAckShoot);
    EXPECT_GT(shot, 0u);
    EXPECT_TRUE(device->isEffectPlaying(shot));
    device->close();
}

TEST_F(AudioEngineTest, AnEngineWithoutAFileIsNone) {
    AudioEngine audio;
    // Engines that start get ids above 0, so the sign alone tells a caller that there is nothing
    // to move or stop.
    EXPECT_EQ(audio.playEngine(kPathSound + "none_move.ogg", 0, 0), -1);
}
