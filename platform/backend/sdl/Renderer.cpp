#include "platform/Renderer.h"

#include <SDL_image.h>

#include <algorithm>

#include "SdlContext.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

Renderer::Renderer() : m_impl(new Impl()) {}

Renderer::~Renderer() {
    if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
}

std::unique_ptr<Renderer> Renderer::create(Window& window) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_impl->window = window.impl()->window;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    if (!window.isHeadless()) flags |= SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    r->m_impl->renderer = SDL_CreateRenderer(r->m_impl->window, -1, flags);
    if (!r->m_impl->renderer) r->m_impl->renderer = SDL_CreateRenderer(r->m_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->m_impl->renderer) {
        Log::print("Cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->m_impl->renderer, SDL_BLENDMODE_BLEND);
    return r;
}

void Renderer::setDesignSize(const Size& size) { m_designSize = size; }

Rect Renderer::getViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    float scale = std::min(w / m_designSize.width, h / m_designSize.height);
    float vw = m_designSize.width * scale, vh = m_designSize.height * scale;
    return Rect((w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh);
}

Vec2 Renderer::windowToDesign(const Vec2& pixel) const {
    Rect v = getViewport();
    // Window coordinates may be in points while the output is in pixels (high-DPI screens).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m_impl->window, &ww, &wh);
    SDL_GetRendererOutputSize(m_impl->renderer, &ow, &oh);
    float px = ww > 0 ? pixel.x * ow / ww : pixel.x;
    float py = wh > 0 ? pixel.y * oh / wh : pixel.y;
    float x = (px - v.origin.x) / v.size.width * m_designSize.width;
    float y = m_designSize.height - (py - v.origin.y) / v.size.height * m_designSize.height;
    return Vec2(x, y);
}

void Renderer::beginFrame() {
    SDL_SetRenderTarget(m_impl->renderer, nullptr);
    SDL_SetRenderDrawColor(m_impl->renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_impl->renderer);
    Rect v = getViewport();
    SDL_Rect area{int(v.origin.x), int(v.origin.y), int(v.size.width + 0.5f), int(v.size.height + 0.5f)};
    SDL_SetRenderDrawColor(m_impl->renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    SDL_RenderFillRect(m_impl->renderer, &area);
}

void Renderer::endFrame() { SDL_RenderPresent(m_impl->renderer); }

bool Renderer::saveScreenshot(const std::string& path) {
    SDL_Renderer* r = m_impl->renderer;
    int w = int(m_designSize.width), h = int(m_designSize.height);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::print("Cannot make a screenshot target: %s", SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, m_clearColor.r, m_clearColor.g, m_clearColor.b, 255);
    SDL_RenderClear(r);
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->visit(*this, AffineTransform::identity(), 255, Color3B::white());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    if (ok) ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::print("Cannot write the screenshot %s: %s", path.c_str(), SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
