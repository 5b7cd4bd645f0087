#pragma once
// Sound effects and background music. Effects return an id (0 when nothing plays) used to stop,
// pause or resume that sound. A missing or unreadable file plays nothing and is logged once.

#include <memory>
#include <string>

namespace platform {

class Audio {
public:
    static Audio* getInstance();

    // Opens the audio device; without one, every call is silently ignored.
    bool open();
    void close();
    bool isOpen() const;

    // `path` is a packaged file name (looked up through FileUtils). pitch 1 = as recorded, pan −1
    // (left) .. 1 (right), gain 0..1 multiplied by the effects volume. With every channel busy the
    // oldest one-shot makes way; only when every channel holds a loop does nothing play.
    // fadeIn: seconds to swell in from silence (a loop joining in mid-sound does not click).
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f, float gain = 1.f,
                        float fadeIn = 0.f);
    void preloadEffect(const std::string& path);
    void stopEffect(unsigned id);
    // Dies away over `seconds`, then stops; the id plays no more from now on.
    void fadeOutEffect(unsigned id, float seconds);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    bool isEffectPlaying(unsigned id) const;
    // Effects sounding now (paused ones count), and how many can sound at once.
    int playingEffects() const;
    static int channels();
    void pauseAllEffects();
    void resumeAllEffects();
    // Applies to effects already playing as well.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    // Everything at once (going to the background and back).
    void pauseAll();
    void resumeAll();

    struct Impl;
    ~Audio();

private:
    Audio();
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
