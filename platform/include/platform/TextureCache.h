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
    Texture* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    struct Impl;
    ~TextureCache();

private:
    TextureCache();
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
