#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>
#endif

namespace platform {

namespace {
// Sizes the per-channel tables in Impl and the mixer's own channel count in open(); the two must
// agree, because mixer channel numbers index the tables.
constexpr int kChannels = 32;
}

struct Audio::Impl {
    bool open = false;
    float effectsVolume = 1.f;
    float musicVolume = 1.f;
    unsigned nextId = 1;
    // Per mixer channel: the id of the effect on it and its own gain.
    std::vector<unsigned> channelIds = std::vector<unsigned>(kChannels, 0);
    std::vector<float> channelGain = std::vector<float>(kChannels, 1.f);
    // Per channel: whether its effect loops, and when it started (a running count), so that a
    // new effect with every channel busy can take the place of the oldest one-shot.
    std::vector<bool> channelLoops = std::vector<bool>(kChannels, false);
    std::vector<unsigned long> channelStart = std::vector<unsigned long>(kChannels, 0);
    unsigned long started = 0;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks;   // (full path, pitch in 1/100) → chunk
    std::set<std::string> reported;                             // files already logged as missing
    Mix_Music* music = nullptr;
    bool musicPaused = false;
    bool allPaused = false;   // pauseAll() (the game went to the background) until resumeAll()
    // A page leaves the music tracks out of its pack (they are much of its weight) and fetches a
    // track the first time it is played, from res/NAME beside the page into the resource folder.
    // Meanwhile this is the track asked for; it starts when it arrives, if still wanted.
    std::string fetching;
    bool fetchingLoop = true;
    std::set<std::string> fetched;
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int outChannels = 2;

    void reportOnce(const std::string& path, const char* why) {
        if (reported.insert(path).second) Log::print("Cannot play sound %s: %s", path.c_str(), why);
    }

    // Ids stay in the table after their sound ends, so a match counts only while the mixer still
    // reports the channel as playing, which includes paused ones. A reused channel has a new id,
    // so an old id can't reach the newer sound.
    int channelOf(unsigned id) const {
        if (id == 0) return -1;
        for (int c = 0; c < kChannels; ++c)
            if (channelIds[size_t(c)] == id) return Mix_Playing(c) ? c : -1;
        return -1;
    }

    // A copy of the chunk played faster or slower (and so higher or lower), by linear resampling.
    Mix_Chunk* resampled(Mix_Chunk* src, float pitch) {
        // The samples are read and written below as signed 16-bit values, so no other device
        // format can be handled.
        if (format != AUDIO_S16SYS) return nullptr;
        const int frameSize = 2 * outChannels;
        size_t frames = src->alen / size_t(frameSize);
        // At pitch 2, 44100 frames become 22050, half the duration; at pitch 0.5 they become
        // 88200.
        size_t outFrames = size_t(double(frames) / pitch);
        if (outFrames == 0) return nullptr;
        // Must come from SDL's allocator, because Mix_FreeChunk() releases the buffer with
        // SDL_free().
        auto* out = static_cast<Uint8*>(SDL_malloc(outFrames * size_t(frameSize)));
        if (!out) return nullptr;
        const auto* in = reinterpret_cast<const Sint16*>(src->abuf);
        auto* o = reinterpret_cast<Sint16*>(out);
        for (size_t i = 0; i < outFrames; ++i) {
            // At pitch 1.5, output frame 1 lies at 1.5: i0 is 1, i1 is 2 and f is 0.5, so it is
            // the mean of source frames 1 and 2. The clamps keep both indices on the last frame at
            // the end.
            double pos = double(i) * pitch;
            size_t i0 = std::min(frames - 1, size_t(pos));
            size_t i1 = std::min(frames - 1, i0 + 1);
            double f = pos - double(i0);
            for (int ch = 0; ch < outChannels; ++ch) {
                double v = in[i0 * size_t(outChannels) + size_t(ch)] * (1.0 - f) + in[i1 * size_t(outChannels) + size_t(ch)] * f;
                o[i * size_t(outChannels) + size_t(ch)] = Sint16(std::lround(v));
            }
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(out, Uint32(outFrames * size_t(frameSize)));
        if (chunk) chunk->allocated = 1;   // Mix_FreeChunk frees the buffer too
        else SDL_free(out);
        return chunk;
    }

    Mix_Chunk* chunk(const std::string& name, float pitch) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (path.empty()) {
            // A page's sound still on its way is not there yet, not missing: silence until then.
            if (FileUtils::getInstance()->isFileOnTheWay(name)) return nullptr;
            reportOnce(name, "file not found");
            return nullptr;
        }
        int p100 = int(std::lround(std::max(0.25f, std::min(4.f, pitch)) * 100.f));
        auto key = std::make_pair(path, p100);
        auto it = chunks.find(key);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        if (p100 == 100) {
            c = Mix_LoadWAV(path.c_str());
            if (!c) reportOnce(name, Mix_GetError());
        } else if (Mix_Chunk* base = chunk(name, 1.f)) {
            c = resampled(base, p100 / 100.f);
        }
        chunks[key] = c;   // a failure is remembered too: no second attempt per frame
        return c;
    }

    // Expects the previous track to be freed already, since `music` is overwritten;
    // stopBackgroundMusic() sees to that.
    void startMusic(const std::string& name, const std::string& path, bool loop) {
        music = Mix_LoadMUS(path.c_str());
        if (!music) {
            reportOnce(name, Mix_GetError());
            return;
        }
        // Mix_PlayMusic counts plays, so 1 means once, whereas Mix_PlayChannel in playEffect()
        // counts repeats, so 0 means once.
        Mix_PlayMusic(music, loop ? -1 : 1);
        // A pause may have come while the track was being fetched; starting it and pausing at once
        // lets a later resume work as usual.
        if (musicPaused || allPaused) Mix_PauseMusic();
    }

#ifdef __EMSCRIPTEN__
    static std::string fetchedPath(const std::string& name) { return FileUtils::getInstance()->getResourceRoot() + name; }

    // Starts fetching the track; false when there is nothing to fetch it from.
    bool fetchMusic(const std::string& name, bool loop) {
        if (fetched.count(name)) return false;   // fetched before and still missing: it failed
        fetched.insert(name);
        const std::string path = fetchedPath(name);
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            ::mkdir(path.substr(0, slash).c_str(), 0755);
        fetching = name;
        fetchingLoop = loop;
        // The files the game needs to play come first: a track waits for those on the way.
        FileUtils::getInstance()->whenFilesArrived([name, path] {
            emscripten_async_wget(("res/" + name).c_str(), path.c_str(), &Impl::musicArrived, &Impl::musicFailed);
        });
        return true;
    }

    static void musicArrived(const char* file) {
        Impl& self = *Audio::getInstance()->m_impl;
        // The callback gets only the file path, so it is compared with the path of the track now
        // wanted. A track no longer wanted isn't started, but its file stays for a later
        // playBackgroundMusic().
        if (!self.open || self.fetching.empty() || fetchedPath(self.fetching) != file) return;
        const std::string name = self.fetching;
        self.fetching.clear();
        self.startMusic(name, file, self.fetchingLoop);
    }

    static void musicFailed(const char* file) {
        Impl& self = *Audio::getInstance()->m_impl;
        // Looks through all requested names, because the failed track need not be the one in
        // `fetching` any more.
        for (const std::string& name : self.fetched)
            if (fetchedPath(name) == file) {
                self.reportOnce(name, "could not be fetched");
                if (self.fetching == name) self.fetching.clear();
            }
    }
#endif

    // The channel of the one-shot that has played longest, or -1 when every channel loops.
    int oldestOneShot() const {
        int oldest = -1;
        for (int c = 0; c < kChannels; ++c)
            if (!channelLoops[size_t(c)] && (oldest < 0 || channelStart[size_t(c)] < channelStart[size_t(oldest)]))
                oldest = c;
        return oldest;
    }

    // The product is clamped, not the gain alone, so a gain of 1.5 at effects volume 0.5 gives
    // 0.75, or 96 of the mixer's 128.
    void applyVolume(int channel) {
        float v = channelGain[size_t(channel)] * effectsVolume;
        Mix_Volume(channel, int(std::lround(std::max(0.f, std::min(1.f, v)) * MIX_MAX_VOLUME)));
    }
};

Audio::Audio() : m_impl(new Impl()) {}
Audio::~Audio() { close(); }

Audio* Audio::getInstance() {
    static Audio audio;
    return &audio;
}

bool Audio::open() {
    if (m_impl->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::print("No audio device (%s): the game runs without sound", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::print("Cannot open audio (%s): the game runs without sound", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // resampled() depends on these values to step through the samples of loaded chunks.
    Mix_QuerySpec(&m_impl->frequency, &m_impl->format, &m_impl->outChannels);
    Mix_AllocateChannels(kChannels);
    m_impl->open = true;
    Mix_VolumeMusic(int(m_impl->musicVolume * MIX_MAX_VOLUME));
    return true;
}

// Playback is halted and the music and chunks are freed while the mixer is still open. Emptying
// the cache also forgets remembered failures, so files are tried again after another open().
void Audio::close() {
    if (!m_impl->open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_impl->music) Mix_FreeMusic(m_impl->music);
    m_impl->music = nullptr;
    for (auto& kv : m_impl->chunks)
        if (kv.second) Mix_FreeChunk(kv.second);
    m_impl->chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_impl->open = false;
}

bool Audio::isOpen() const { return m_impl->open; }

unsigned Audio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain, float fadeIn) {
    if (!m_impl->open) return 0;
    Mix_Chunk* c = m_impl->chunk(path, pitch);
    if (!c) return 0;
    const int fadeMs = int(std::lround(std::max(0.f, fadeIn) * 1000.f));
    auto start = [&](int which) {
        return fadeMs > 0 ? Mix_FadeInChannel(which, c, loop ? -1 : 0, fadeMs) : Mix_PlayChannel(which, c, loop ? -1 : 0);
    };
    int channel = start(-1);
    if (channel < 0) {
        // Every channel busy: the new sound matters more than the tail of the oldest one-shot.
        int oldest = m_impl->oldestOneShot();
        if (oldest < 0) return 0;
        Mix_HaltChannel(oldest);
        channel = start(oldest);
    }
    if (channel < 0 || channel >= kChannels) return 0;
    unsigned id = m_impl->nextId++;
    if (m_impl->nextId == 0) m_impl->nextId = 1;
    m_impl->channelIds[size_t(channel)] = id;
    m_impl->channelGain[size_t(channel)] = gain;
    m_impl->channelLoops[size_t(channel)] = loop;
    m_impl->channelStart[size_t(channel)] = ++m_impl->started;
    m_impl->applyVolume(channel);
    float p = std::max(-1.f, std::min(1.f, pan));
    Uint8 left = Uint8(std::lround(255 * std::min(1.f, 1.f - p)));
    Uint8 right = Uint8(std::lround(255 * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
    return id;
}

// Also speeds up other pitches of the same sound, which are resampled from the chunk cached here.
void Audio::preloadEffect(const std::string& path) {
    if (m_impl->open) m_impl->chunk(path, 1.f);
}

void Audio::stopEffect(unsigned id) {
    int c = m_impl->channelOf(id);
    if (c >= 0) Mix_HaltChannel(c);
}

void Audio::fadeOutEffect(unsigned id, float seconds) {
    int c = m_impl->channelOf(id);
    if (c < 0) return;
    // The channel's id goes now, so nothing can pause or restart what is dying away; as a
    // one-shot it is the first to make way when the mixer is full.
    m_impl->channelIds[size_t(c)] = 0;
    m_impl->channelLoops[size_t(c)] = false;
    m_impl->channelStart[size_t(c)] = 0;
    int ms = int(std::lround(std::max(0.f, seconds) * 1000.f));
    if (ms > 0 && !Mix_Paused(c)) Mix_FadeOutChannel(c, ms);   // a paused one would never get there
    else Mix_HaltChannel(c);
}

void Audio::pauseEffect(unsigned id) {
    int c = m_impl->channelOf(id);
    if (c >= 0) Mix_Pause(c);
}

void Audio::resumeEffect(unsigned id) {
    int c = m_impl->channelOf(id);
    if (c >= 0) Mix_Resume(c);
}

bool Audio::isEffectPlaying(unsigned id) const { return m_impl->open && m_impl->channelOf(id) >= 0; }

int Audio::playingEffects() const { return m_impl->open ? Mix_Playing(-1) : 0; }

int Audio::channels() { return kChannels; }

void Audio::pauseAllEffects() {
    if (m_impl->open) Mix_Pause(-1);
}

// Resumes every channel, including effects paused singly through pauseEffect().
void Audio::resumeAllEffects() {
    if (m_impl->open) Mix_Resume(-1);
}

void Audio::setEffectsVolume(float volume) {
    m_impl->effectsVolume = std::max(0.f, std::min(1.f, volume));
    if (!m_impl->open) return;
    for (int c = 0; c < kChannels; ++c) m_impl->applyVolume(c);
}

float Audio::getEffectsVolume() const { return m_impl->effectsVolume; }

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    if (!m_impl->open) return;
    // Comes before the file lookup, so the old track ends even if the new one is missing, and an
    // earlier pause or pending fetch doesn't carry over.
    stopBackgroundMusic();
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
#ifdef __EMSCRIPTEN__
    if (path.empty() && FileUtils::fileExistsAtPath(Impl::fetchedPath(name))) path = Impl::fetchedPath(name);
    if (path.empty() && m_impl->fetchMusic(name, loop)) return;
#endif
    if (path.empty()) {
        m_impl->reportOnce(name, "file not found");
        return;
    }
    m_impl->startMusic(name, path, loop);
}

void Audio::stopBackgroundMusic() {
    if (!m_impl->open) return;
    Mix_HaltMusic();
    if (m_impl->music) Mix_FreeMusic(m_impl->music);
    m_impl->music = nullptr;
    m_impl->musicPaused = false;
    m_impl->fetching.clear();
}

void Audio::pauseBackgroundMusic() {
    if (!m_impl->open || (!m_impl->music && m_impl->fetching.empty())) return;
    if (m_impl->music) Mix_PauseMusic();
    // Set during a fetch too, so that the track arrives paused.
    m_impl->musicPaused = true;
}

void Audio::resumeBackgroundMusic() {
    if (!m_impl->open || (!m_impl->music && m_impl->fetching.empty())) return;
    // While everything is paused only the flag is cleared; resumeAll() then restarts the music.
    if (m_impl->music && !m_impl->allPaused) Mix_ResumeMusic();
    m_impl->musicPaused = false;
}

void Audio::setBackgroundMusicVolume(float volume) {
    m_impl->musicVolume = std::max(0.f, std::min(1.f, volume));
    if (m_impl->open) Mix_VolumeMusic(int(std::lround(m_impl->musicVolume * MIX_MAX_VOLUME)));
}

float Audio::getBackgroundMusicVolume() const { return m_impl->musicVolume; }

void Audio::pauseAll() {
    pauseAllEffects();
    // Recorded even with no music loaded, so a track started in the meantime is held until
    // resumeAll().
    m_impl->allPaused = true;
    if (m_impl->open && m_impl->music && !m_impl->musicPaused) Mix_PauseMusic();
}

void Audio::resumeAll() {
    resumeAllEffects();
    m_impl->allPaused = false;
    if (m_impl->open && m_impl->music && !m_impl->musicPaused) Mix_ResumeMusic();
}

}  // namespace platform
