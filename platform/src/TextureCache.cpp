#include "platform/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Backend.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace platform {

namespace {
#ifdef ISLE_NO_THREADS
// Without threads (a page) every picture is decoded on the main loop, as in headless runs.
constexpr bool kDecodeOnMainLoop = true;
#else
constexpr bool kDecodeOnMainLoop = false;
#endif
}  // namespace

struct TextureCache::Impl {
    std::unordered_map<std::string, RefPtr<Texture>> textures;   // by full path
    std::unordered_set<std::string> reported;                    // names whose failure was logged

    // Asynchronous requests still decoding, by full path: every call-back waiting for it.
    std::unordered_map<std::string, std::vector<std::function<void(Texture*)>>> inFlight;

    // The decoding worker and its queue of full paths.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::string, Scheduler*>> jobs;
    bool quit = false;
    std::thread worker;

    // The cached texture of a full path; a texture whose renderer has gone (the window was closed)
    // is dropped, so that it is made again for the new window.
    Texture* cachedTexture(const std::string& path) {
        auto it = textures.find(path);
        if (it == textures.end()) return nullptr;
        if (backend::isLive(it->second.get())) return it->second.get();
        textures.erase(it);
        return nullptr;
    }

    std::string resolve(const std::string& name) const {
        return FileUtils::getInstance()->fullPathForFilename(name);
    }

    void reportOnce(const std::string& name, const std::string& what) {
        if (reported.insert(name).second) Log::print("Cannot load the picture %s: %s", name.c_str(), what.c_str());
    }

    void startWorker() {
        if (worker.joinable()) return;
        worker = std::thread([this] { work(); });
    }

    void work() {
        for (;;) {
            std::pair<std::string, Scheduler*> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return quit || !jobs.empty(); });
                if (quit) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            std::string error;
            // The decoded picture belongs to the call-back: one dropped unrun (the run ended
            // meanwhile) frees it all the same.
            std::shared_ptr<backend::Picture> picture(backend::decodePicture(job.first, error), [](backend::Picture* p) {
                if (p) backend::freePicture(p);
            });
            std::string path = job.first;
            job.second->runOnMainThread([this, path, picture, error] { finish(path, picture.get(), error); });
        }
    }

    // Main loop: the decode of `path` is done (picture null when it failed; the caller frees it).
    void finish(const std::string& path, backend::Picture* picture, std::string error) {
        Texture* texture = cachedTexture(path);   // perhaps loaded meanwhile by addImage
        if (!texture && picture) {
            texture = backend::textureFromPicture(picture, path, error);
            if (texture) textures.emplace(path, RefPtr<Texture>(texture));
        }
        if (!texture) reportOnce(path, error);

        std::vector<std::function<void(Texture*)>> callbacks;
        auto it = inFlight.find(path);
        if (it != inFlight.end()) {
            callbacks.swap(it->second);
            inFlight.erase(it);
        }
        RefPtr<Texture> keep(texture);   // a call-back may empty the cache
        for (auto& cb : callbacks)
            if (cb) cb(texture);
    }

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
            jobs.clear();
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }
};

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() : m_impl(new Impl()) {}
TextureCache::~TextureCache() = default;

Texture* TextureCache::addImage(const std::string& name) {
    std::string path = m_impl->resolve(name);
    if (path.empty()) {
        m_impl->reportOnce(name, "no such file");
        return nullptr;
    }
    if (Texture* cached = m_impl->cachedTexture(path)) return cached;
    std::string error;
    backend::Picture* picture = backend::decodePicture(path, error);
    Texture* texture = picture ? backend::textureFromPicture(picture, path, error) : nullptr;
    if (picture) backend::freePicture(picture);
    if (!texture) {
        m_impl->reportOnce(name, error);
        return nullptr;
    }
    m_impl->textures.emplace(path, RefPtr<Texture>(texture));
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture*)> callback) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::string path = m_impl->resolve(name);
    if (path.empty()) {
        m_impl->reportOnce(name, "no such file");
        scheduler->runOnMainThread([callback] {
            if (callback) callback(nullptr);
        });
        return;
    }
    if ((m_deterministic || kDecodeOnMainLoop) && !m_impl->inFlight.count(path)) {
        RefPtr<Texture> texture(addImage(path));
        scheduler->runOnMainThread([callback, texture] {
            if (callback) callback(texture.get());
        });
        return;
    }
    if (Texture* cached = m_impl->cachedTexture(path)) {
        // Already there: the call-back still comes from the main loop, like every other one.
        RefPtr<Texture> texture(cached);
        scheduler->runOnMainThread([callback, texture] {
            if (callback) callback(texture.get());
        });
        return;
    }
    auto pending = m_impl->inFlight.find(path);
    if (pending != m_impl->inFlight.end()) {
        pending->second.push_back(std::move(callback));
        return;
    }
    m_impl->inFlight[path].push_back(std::move(callback));
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->jobs.emplace_back(path, scheduler);
    }
    m_impl->startWorker();
    m_impl->wake.notify_one();
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    std::string path = m_impl->resolve(name);
    return m_impl->cachedTexture(path.empty() ? name : path);
}

void TextureCache::removeTextureForKey(const std::string& name) {
    std::string path = m_impl->resolve(name);
    m_impl->textures.erase(path.empty() ? name : path);
}

void TextureCache::removeAllTextures() { m_impl->textures.clear(); }

void TextureCache::cancelRequests() {
    // The call-backs go on the main loop, where they were made; the decodes' answers find none.
    std::unordered_map<std::string, std::vector<std::function<void(Texture*)>>> dropped;
    dropped.swap(m_impl->inFlight);
}

}  // namespace platform
