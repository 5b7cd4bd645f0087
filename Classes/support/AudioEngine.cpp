/*
 * Plays music and effects through the platform's audio and shares a few mixer channels among the
 * engine loops. A plain effect goes from playEffect through effectFile to the device and is known
 * by the device's id, while an engine gets its id here and stays in m_engines whether it is heard
 * or not. moveEngine and setListener just store positions; updateEngines ranks the engines by them
 * and passes the channels on through silence and sound, which keep m_audible in step. A changed
 * switch goes to the volume, then the settings, then the menus.
 */
#include "support/AudioEngine.h"
#include "support/Random.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace {

// The switches as they stand for the whole process.
bool s_soundEnabled = true;
bool s_musicEnabled = true;

// Stores a switch; a change the player makes is written out at once so it survives the run.
void storeSwitch(const std::string& key, bool on) {
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    // The old value has to be read before the write, or no change would show. The constructor
    // hands back the values it has just read, so starting up causes no flush.
    bool changed = settings->getBoolForKey(key, true) != on;
    settings->setBoolForKey(key, on);
    if (changed) settings->flush();
}

}  // namespace

AudioEngine::AudioEngine() {
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    soundEnabled(settings->getBoolForKey(kUserSoundEnabled, true));
    musicEnabled(settings->getBoolForKey(kUserMusicEnabled, true));
}

void AudioEngine::soundEnabled(bool on) {
    // Set before checkMenus, so a menu that asks isSoundEnabled() in its check sees the new state.
    s_soundEnabled = on;
    platform::Audio::getInstance()->setEffectsVolume(on ? 1.f : 0.f);
    storeSwitch(kUserSoundEnabled, on);
    checkMenus();
}

void AudioEngine::musicEnabled(bool on) {
    s_musicEnabled = on;
    platform::Audio::getInstance()->setBackgroundMusicVolume(on ? 1.f : 0.f);
    storeSwitch(kUserMusicEnabled, on);
    checkMenus();
}

bool AudioEngine::isSoundEnabled() { return s_soundEnabled; }

bool AudioEngine::isMusicEnabled() { return s_musicEnabled; }

// The list holds plain pointers and does not own the menus, so a menu must be removed before it is
// destroyed. One that is already registered is still checked again.
void AudioEngine::addMenu(IAudioMenu* menu) {
    if (!menu) return;
    if (std::find(m_menus.begin(), m_menus.end(), menu) == m_menus.end()) m_menus.push_back(menu);
    menu->check();
}

void AudioEngine::removeMenu(IAudioMenu* menu) {
    auto i = std::find(m_menus.begin(), m_menus.end(), menu);
    if (i != m_menus.end()) m_menus.erase(i);
}

void AudioEngine::checkMenus() {
    // A menu's check may register or remove menus: walk a copy and skip those gone meanwhile.
    std::vector<IAudioMenu*> menus = m_menus;
    // A menu added during the walk is not in the copy, but addMenu has already checked it.
    for (IAudioMenu* menu : menus)
        if (std::find(m_menus.begin(), m_menus.end(), menu) != m_menus.end()) menu->check();
}

void AudioEngine::playMusic(const std::string& path) {
    if (path == m_music) return;
    m_music = path;
    platform::Audio::getInstance()->playBackgroundMusic(path, true);
}

// With k of zero or less the variant is 0, and with n of zero or less the number goes at the very
// end.
std::string AudioEngine::m_image_directory(const std::string& name, int n, int k) {
    // A name shorter than its tail is all tail.
    size_t tail = std::min(name.size(), static_cast<size_t>(std::max(n, 0)));
    size_t cut = name.size() - tail;
    long variant = k > 0 ? Random::looks().next() % k : 0;
    return name.substr(0, cut) + "." + intToStr(static_cast<int>(variant)) + name.substr(cut);
}

std::string AudioEngine::effectFile(const std::string& name) {
    platform::FileUtils* files = platform::FileUtils::getInstance();
    // The variant is picked before any file is looked up, so a missing one falls back to the plain
    // name, not to another variant.
    std::string variant = m_image_directory(name, 4, 3);
    if (files->isFileExist(variant)) return variant;
    if (files->isFileExist(name)) return name;
    // A page's sound still on its way plays nothing yet.
    if (files->isFileOnTheWay(name)) platform::Log::verbose("Sound %s is still on its way", name.c_str());
    return std::string();
}

int AudioEngine::playEffect(const std::string& name, bool loop, float pan) {
    m_lastEffect = name;
    if (m_quiet && !loop) return -1;
    std::string file = effectFile(name);
    if (file.empty()) return -1;
    return static_cast<int>(platform::Audio::getInstance()->playEffect(file, loop, 1.f, pan, 1.f));
}

void AudioEngine::playEffect2(const std::string& name) { playEffect(name, false, 0.f); }

// Engine ids are looked up first and other positive ids go to the platform, so the -1 of a sound
// that did not start does nothing.
void AudioEngine::stopEffect(int id) {
    auto engine = m_engines.find(id);
    if (engine != m_engines.end()) {
        // Must come before the erase: the entry holds the channel, and losing it would leave the
        // loop playing and m_audible too high.
        silence(engine->second);
        m_engines.erase(engine);
    } else if (id > 0) {
        platform::Audio::getInstance()->stopEffect(static_cast<unsigned>(id));
    }
}

void AudioEngine::pauseEffect(int id) {
    auto engine = m_engines.find(id);
    if (engine != m_engines.end()) {
        // Kept even without a channel, so that sound() can start the loop paused when the engine
        // gets one later.
        engine->second.paused = true;
        if (engine->second.channel) platform::Audio::getInstance()->pauseEffect(engine->second.channel);
    } else if (id > 0) {
        platform::Audio::getInstance()->pauseEffect(static_cast<unsigned>(id));
    }
}

void AudioEngine::resumeEffect(int id) {
    auto engine = m_engines.find(id);
    if (engine != m_engines.end()) {
        engine->second.paused = false;
        if (engine->second.channel) platform::Audio::getInstance()->resumeEffect(engine->second.channel);
    } else if (id > 0) {
        platform::Audio::getInstance()->resumeEffect(static_cast<unsigned>(id));
    }
}

int AudioEngine::playEngine(const std::string& name, float x, float y) {
    std::string file = effectFile(name);
    if (file.empty()) return -1;
    int id = m_nextEngine;
    // Wraps back to the first engine id, since adding one to the largest int would overflow.
    m_nextEngine = m_nextEngine == std::numeric_limits<int>::max() ? kFirstEngineId : m_nextEngine + 1;
    Engine& engine = m_engines[id];
    engine.file = std::move(file);
    engine.x = x;
    engine.y = y;
    // Heard at once while there is room; otherwise the next update decides.
    if (m_audible < kAudibleEngines) sound(engine);
    return id;
}

void AudioEngine::moveEngine(int id, float x, float y) {
    auto engine = m_engines.find(id);
    if (engine == m_engines.end()) return;
    engine->second.x = x;
    engine->second.y = y;
}

void AudioEngine::setListener(float x, float y) {
    m_listenerX = x;
    m_listenerY = y;
}

// A channel that still plays is kept, so calling this at every update does not restart the loop.
// One that has stopped goes through silence first, or the engine would be counted twice in
// m_audible.
void AudioEngine::sound(Engine& engine) {
    platform::Audio* device = platform::Audio::getInstance();
    if (engine.channel && device->isEffectPlaying(engine.channel)) return;
    silence(engine);
    engine.channel = device->playEffect(engine.file, true, 1.f, 0.f, 1.f, kEngineFade);
    // With no channel given, the engine stays silent and uncounted, and the next updateEngines
    // tries again if it is still among the nearest.
    if (!engine.channel) return;
    ++m_audible;
    if (engine.paused) device->pauseEffect(engine.channel);
}

void AudioEngine::silence(Engine& engine) {
    if (!engine.channel) return;
    platform::Audio::getInstance()->fadeOutEffect(engine.channel, kEngineFade);
    engine.channel = 0;
    --m_audible;
}

void AudioEngine::updateEngines() {
    struct Near {
        float distance;
        int id;
    };
    std::vector<Near> order;
    order.reserve(m_engines.size());
    for (const auto& [id, engine] : m_engines) {
        float dx = engine.x - m_listenerX, dy = engine.y - m_listenerY;
        // Squared distances are enough, as they are just compared with each other.
        order.push_back({dx * dx + dy * dy, id});
    }
    // Ties go to the older engine, so that the choice does not hang on the map's order.
    auto nearer = [](const Near& a, const Near& b) { return a.distance != b.distance ? a.distance < b.distance : a.id < b.id; };
    size_t audible = std::min(order.size(), static_cast<size_t>(kAudibleEngines));
    // Brings the nearest engines to the front without sorting the rest. With 8 or fewer the
    // position is the end of the list, and all of them are chosen.
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(audible), order.end(), nearer);
    // Far engines let go before near ones start, so m_audible stays within kAudibleEngines. With
    // 10 engines the 2 farthest are silenced, then the other 8 are sounded.
    for (size_t i = audible; i < order.size(); ++i) silence(m_engines[order[i].id]);
    for (size_t i = 0; i < audible; ++i) sound(m_engines[order[i].id]);
}

// A paused engine that holds a channel counts as audible too.
bool AudioEngine::isEngineAudible(int id) const {
    auto engine = m_engines.find(id);
    return engine != m_engines.end() && engine->second.channel != 0;
}

int AudioEngine::audibleEngines() const { return m_audible; }
