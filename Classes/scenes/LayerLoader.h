#pragma once
// The loading screen: a dimmed screen with "loading (N%)" while large pictures and the textures of
// sprite sheets load in the background; then the sheets are registered with the image manager and
// the finishing call-back runs. In a page that started before all its files came, the loader first
// waits for the files on the way (the first half of the count is their download).

#include <functional>
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "platform/LabelBMFont.h"

namespace platform {
class Texture;
}

class LayerLoader : public platform::Layer {
public:
    static constexpr int kLabelTag = 1;

    // A loader that has already started loading the textures.
    static LayerLoader* create(const std::vector<std::string>& textures, std::function<void()> done);

    // Keeps the sheets for registering once every texture is in; the texture of each ".plist"
    // sheet (the same name ending in ".png") joins the textures and starts loading.
    void addPlists(const std::vector<std::string>& sheets);
    // Starts loading every texture named so far; the finished count starts again from 0. While
    // files are on the way it waits for them first.
    void start();
    bool isWaitingForFiles() const { return m_waiting; }
    // One texture is in (texture null when it could not be loaded).
    virtual void progress(platform::Texture* texture, const std::string& name);
    // Every texture is in: the sheets are registered, in order.
    virtual void on_load_textures();
    virtual void on_finished_loading();
    void cleanup() override;

    const std::vector<std::string>& getTextures() const { return m_textures; }
    const std::vector<std::string>& getPlists() const { return m_plists; }
    int getFinishedCount() const { return m_finished; }
    platform::LabelBMFont* getLabel() const { return m_label; }

protected:
    LayerLoader() = default;
    bool initWithTextures(const std::vector<std::string>& textures, std::function<void()> done);
    // Sets up `loader`, new and owned by nobody, and starts it: autoreleased, or deleted and null
    // when it cannot be set up. For create() and the create() of a loader of another kind.
    template <class Loader>
    static Loader* startNew(Loader* loader, const std::vector<std::string>& textures, std::function<void()> done) {
        if (!loader->init() || !loader->initWithTextures(textures, std::move(done))) {
            delete loader;
            return nullptr;
        }
        loader->autorelease();
        loader->start();
        return loader;
    }

private:
    void loadTexture(const std::string& name);
    // True (and waiting) when files are still on the way.
    bool waitForFiles();
    void setPercent(int percent);

    std::vector<std::string> m_textures;
    std::vector<std::string> m_plists;
    int m_finished = 0;
    bool m_waiting = false;
    bool m_waited = false;   // the count's first half was the download
    std::function<void()> m_done;
    platform::LabelBMFont* m_label = nullptr;   // a child
};
