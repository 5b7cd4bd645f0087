/*
 * Makes textures from files, raw pixels or as render targets, and ties each to the renderer it was
 * made with. The creating functions end in TextureBuilder::make(), which registers the texture in
 * the renderer's set, so that whichever of the two is destroyed first can detach itself from the
 * other. Pictures go through a surface: loadSurface() decodes without a renderer, and
 * textureFromSurface() then needs the director's. The opaque flag worked out on the way lets the
 * renderer draw without blending.
 */
#include "platform/Texture.h"

#include <SDL_image.h>

#include "Backend.h"
#include "SdlContext.h"
#include "platform/Director.h"
#include "platform/Log.h"

namespace platform {

// Sets up a texture around an SDL texture made with `renderer`.
struct TextureBuilder {
    // Takes over sdlTexture, which ~Texture() or ~Renderer() later destroys. The result is
    // autoreleased, so a caller that keeps it must hold its own reference, as saveScreenshot()
    // does with a RefPtr.
    static Texture* make(Renderer* renderer, SDL_Texture* sdlTexture, int w, int h, bool target,
                         const std::string& path) {
        Texture* t = new Texture();
        t->m_impl->texture = sdlTexture;
        t->m_impl->owner = renderer;
        t->m_width = w;
        t->m_height = h;
        t->m_target = target;
        t->m_path = path;
        SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
        renderer->impl()->textures.insert(t);
        t->autorelease();
        return t;
    }
};

// What the platform's own parts ask of the backend (Backend.h), over SDL surfaces.
namespace backend {

// A decoded picture that is not yet a texture. The split lets decodePicture() run without a
// renderer, while textureFromPicture() needs one.
struct Picture {
    SDL_Surface* surface = nullptr;
};

Picture* decodePicture(const std::string& fullPath, std::string& error) {
    SDL_Surface* surface = sdl::loadSurface(fullPath, error);
    return surface ? new Picture{surface} : nullptr;
}

// The picture is only read and can be used again; the caller still has to pass it to
// freePicture(), also after a failure.
Texture* textureFromPicture(Picture* picture, const std::string& path, std::string& error) {
    return sdl::textureFromSurface(picture->surface, path, error);
}

void freePicture(Picture* picture) {
    if (!picture) return;
    SDL_FreeSurface(picture->surface);
    delete picture;
}

// False for a texture that has outlived its renderer, because ~Renderer() sets the SDL texture to
// null.
bool isLive(const Texture* texture) { return texture && texture->impl()->texture; }

}  // namespace backend

namespace sdl {

Renderer* currentRenderer() {
    Director* d = Director::getInstanceIfAlive();
    return d ? d->getRenderer() : nullptr;
}

// The caller owns the result and frees it with SDL_FreeSurface(). When a conversion is needed, the
// surface first loaded is freed here whether or not the conversion works.
SDL_Surface* loadSurface(const std::string& fullPath, std::string& error) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) return loaded;
    // One layout for every picture (palettes and colour keys become alpha), so that making the
    // texture on the main loop is a plain copy.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) error = SDL_GetError();
    return converted;
}

// Answers false wherever it cannot tell. A wrong false only costs some blending, but a wrong true
// would draw transparent parts as solid.
bool isOpaque(const SDL_Surface* surface) {
    if (!surface || !surface->format) return false;
    const SDL_PixelFormat* f = surface->format;
    if (f->palette) return false;   // palette entries may carry alpha
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(surface))) return false;
    // A format without alpha bits has nothing transparent, so no pixel needs to be read.
    if (f->Amask == 0) return true;
    if (f->BytesPerPixel != 4 || !surface->pixels || SDL_MUSTLOCK(surface)) return false;
    const Uint32 mask = f->Amask;
    const auto* row = static_cast<const unsigned char*>(surface->pixels);
    // Rows are stepped by pitch and not by w * 4, since a surface may have padding after each row.
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        // With an alpha mask of 0xFF000000, the pixel 0x80FFFFFF gives 0x80000000, which differs
        // from the mask, so the picture is not opaque.
        const auto* px = reinterpret_cast<const Uint32*>(row);
        for (int x = 0; x < surface->w; ++x)
            if ((px[x] & mask) != mask) return false;
    }
    return true;
}

// Expects rows without padding, alpha in the fourth byte: a 2x1 picture is judged by bytes 3 and
// 7.
bool isOpaque(const unsigned char* rgba, int width, int height) {
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

Texture* textureFromSurface(SDL_Surface* surface, const std::string& path, std::string& error) {
    Renderer* renderer = currentRenderer();
    if (!renderer) {
        error = "no window is open";
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer->impl()->renderer, surface);
    if (!tex) {
        error = SDL_GetError();
        return nullptr;
    }
    Texture* t = TextureBuilder::make(renderer, tex, surface->w, surface->h, false, path);
    // make() leaves the flag false, so it is set here from the same pixels that were uploaded.
    t->impl()->opaque = isOpaque(surface);
    return t;
}

}  // namespace sdl

Texture::Texture() : m_impl(new Impl()) {}

// The order matters: the flush needs the SDL texture alive and this object still on the target
// stack, so SDL's texture is destroyed last. If the renderer went first, owner and texture are
// both null and nothing is left to do.
Texture::~Texture() {
    if (Renderer* owner = m_impl->owner) {
        Renderer::Impl* r = owner->impl();
        // Queued triangles of this texture are drawn before it goes.
        if (m_impl->texture && r->batch.holds(m_impl->texture)) owner->flush();
        // The entry is set to null and not removed, which keeps the later popTarget() calls
        // matched.
        for (Texture*& t : r->targets)
            if (t == this) t = nullptr;   // still pushed: the rest of its drawing is dropped
        r->textures.erase(this);
    }
    if (m_impl->texture) SDL_DestroyTexture(m_impl->texture);
}

Texture* Texture::createFromFile(const std::string& fullPath) {
    // Asked before decoding, so that no picture is decoded in vain.
    if (!sdl::currentRenderer()) {
        Log::print("Cannot make the texture %s: no window is open", fullPath.c_str());
        return nullptr;
    }
    std::string error;
    SDL_Surface* surface = sdl::loadSurface(fullPath, error);
    Texture* t = surface ? sdl::textureFromSurface(surface, fullPath, error) : nullptr;
    // SDL copied the pixels into the texture, so the surface can go on success as well as on
    // failure.
    if (surface) SDL_FreeSurface(surface);
    if (!t) Log::print("Cannot load the picture %s: %s", fullPath.c_str(), error.c_str());
    return t;
}

Texture* Texture::createFromPixels(const unsigned char* rgba, int width, int height) {
    Renderer* renderer = sdl::currentRenderer();
    if (!renderer) {
        Log::print("Cannot make a %dx%d texture: no window is open", width, height);
        return nullptr;
    }
    if (!rgba || width <= 0 || height <= 0) {
        Log::print("Cannot make a texture of %dx%d pixels", width, height);
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer->impl()->renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, width, height);
    // A failed upload also ends here: the texture then exists without its pixels and is destroyed,
    // not returned.
    if (!tex || SDL_UpdateTexture(tex, nullptr, rgba, width * 4) != 0) {
        Log::print("Cannot make a %dx%d texture: %s", width, height, SDL_GetError());
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    Texture* t = TextureBuilder::make(renderer, tex, width, height, false, std::string());
    t->impl()->opaque = sdl::isOpaque(rgba, width, height);
    return t;
}

Texture* Texture::createTarget(int width, int height) {
    Renderer* renderer = sdl::currentRenderer();
    if (!renderer) {
        Log::print("Cannot make a %dx%d render target: no window is open", width, height);
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        Log::print("Cannot make a render target of %dx%d pixels", width, height);
        return nullptr;
    }
    SDL_Renderer* r = renderer->impl()->renderer;
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) {
        Log::print("Cannot make a %dx%d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // Start transparent; what is queued for the current target is drawn first.
    renderer->flush();
    // SDL's target is switched directly, without the renderer's own stack, so it must be put back
    // before returning; otherwise the following drawing would land in the new texture with another
    // target's mapping.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, tex);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    // The opaque flag stays false, which fits the transparent start; Renderer::clear() with full
    // alpha sets it.
    return TextureBuilder::make(renderer, tex, width, height, true, std::string());
}

// The choice is remembered even when the SDL texture is already gone. New textures start with
// linear scaling, set in make().
void Texture::setSmooth(bool smooth) {
    m_smooth = smooth;
    if (m_impl->texture) SDL_SetTextureScaleMode(m_impl->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace platform
