#pragma once
// Textures by file: each picture is decoded once and kept until removed. Asynchronous loading decodes
// on a worker thread; the texture is made and the call-back runs on the main loop, one call-back per
// request, in the order the decodes finish.

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/RefPtr.h"
#include "platform/Texture.h"

namespace platform {

class TextureCache {
public:
    static TextureCache* getInstance();

    // `name` is a packaged file name (looked up through FileUtils) or a full path. Null when missing
    // or unreadable (logged once per name).
    Texture* addImage(const std::string& name);
    // The call-back gets the texture, or null when it cannot be loaded.
    void addImageAsync(const std::string& name, std::function<void(Texture*)> callback);
    // Headless runs decode "asynchronous" requests at once on the main thread (the call-back still
    // comes on the next frame), so a run does not depend on how fast the worker happens to be.
    void setDeterministic(bool on) { m_deterministic = on; }
    bool isDeterministic() const { return m_deterministic; }
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Forgets every asynchronous request not answered yet: its call-back is dropped unrun, with what
    // it holds (the end of a run). A decode under way still fills the cache.
    void cancelRequests();

    struct Impl;
    ~TextureCache();

private:
    TextureCache();
    std::unique_ptr<Impl> m_impl;
    bool m_deterministic = false;
};

}  // namespace platform
