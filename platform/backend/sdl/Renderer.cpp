#include "platform/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

#include "SdlContext.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

namespace platform {

// Queued vertices are handed to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position), "Vertex position");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex colour");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex texture coordinate");

namespace {

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Normal drawing of an opaque picture at full opacity covers what is below: no blending needed,
// and the rasteriser can drop what the picture hides.
SDL_BlendMode modeFor(const Texture* texture, BlendMode blend, bool fullAlpha) {
    if (blend == BlendMode::Normal && fullAlpha && texture && texture->impl()->opaque) return SDL_BLENDMODE_NONE;
    return toSdl(blend);
}

// Where geometry lies on the current target.
enum class Placement { Outside, Inside, Crossing };

Placement placement(const Renderer::Impl& m, const Renderer::Impl::Bounds& b) {
    if (b.right <= m.visibleLeft || b.left >= m.visibleRight || b.bottom <= m.visibleTop || b.top >= m.visibleBottom)
        return Placement::Outside;
    if (b.left < 0.f || b.top < 0.f || b.right > m.targetWidth || b.bottom > m.targetHeight) return Placement::Crossing;
    return Placement::Inside;
}

// Triangles reaching past the target are cut this far inside its edges: every pixel centre stays
// covered as before, and no corner lands on the edge itself, where rounding could put it outside.
constexpr float kCutInset = 0.125f;

// The point of segment a-b where the signed distances da and db (of opposite signs) cross zero.
SDL_Vertex crossing(const SDL_Vertex& a, const SDL_Vertex& b, float da, float db) {
    const float t = da / (da - db);
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    auto mixByte = [t](Uint8 p, Uint8 q) { return Uint8(float(p) + (float(q) - float(p)) * t + 0.5f); };
    SDL_Vertex v;
    v.position.x = mix(a.position.x, b.position.x);
    v.position.y = mix(a.position.y, b.position.y);
    v.tex_coord.x = mix(a.tex_coord.x, b.tex_coord.x);
    v.tex_coord.y = mix(a.tex_coord.y, b.tex_coord.y);
    v.color = SDL_Color{mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
                        mixByte(a.color.a, b.color.a)};
    return v;
}

// Cuts the convex polygon `poly` (n corners) to the rectangle; returns the corners left (at most
// n + 4). `scratch` holds as many.
int cutToRect(SDL_Vertex* poly, int n, SDL_Vertex* scratch, float left, float top, float right, float bottom) {
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto distance = [edge, left, top, right, bottom](const SDL_Vertex& v) {
            switch (edge) {
                case 0: return v.position.x - left;
                case 1: return right - v.position.x;
                case 2: return v.position.y - top;
                default: return bottom - v.position.y;
            }
        };
        int out = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % n];
            const float da = distance(a), db = distance(b);
            if (da >= 0.f) scratch[out++] = a;
            if ((da >= 0.f) != (db >= 0.f)) {
                SDL_Vertex c = crossing(a, b, da, db);
                // Exactly on the edge, whatever the rounding.
                if (edge == 0) c.position.x = left;
                else if (edge == 1) c.position.x = right;
                else if (edge == 2) c.position.y = top;
                else c.position.y = bottom;
                scratch[out++] = c;
            }
        }
        std::copy(scratch, scratch + out, poly);
        n = out;
    }
    return n;
}

// The window's output in pixels, also while a render target is set.
void windowOutputSize(SDL_Renderer* r, SDL_Window* w, bool targetSet, int& width, int& height) {
    width = height = 0;
    if (!targetSet) SDL_GetRendererOutputSize(r, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSizeInPixels(w, &width, &height);
}

using Bounds = Renderer::Impl::Bounds;
using Run = Renderer::Impl::Run;

// Runs are looked back through this far for one to join, and keep the bounds of this many draws.
constexpr int kRunLookBack = 16;
constexpr size_t kRunParts = 32;

bool overlaps(const Run& run, const Bounds& b) {
    if (!run.bounds.overlaps(b)) return false;
    if (!run.partsKept) return true;
    for (const Bounds& part : run.parts)
        if (part.overlaps(b)) return true;
    return false;
}

// Queues triangles given in target pixels (null indices take the vertices in order), within
// `bounds`: in the latest run of the texture and mode if nothing queued after it overlaps them,
// else in a new run.
void queue(Renderer::Impl& m, SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
           const int* indices, int indexCount, const Bounds& bounds) {
    Run* run = nullptr;
    for (int i = m.runCount - 1; i >= 0 && i >= m.runCount - kRunLookBack; --i) {
        Run& r = m.runs[size_t(i)];
        if (r.texture == tex && r.mode == mode) {
            run = &r;
            break;
        }
        if (overlaps(r, bounds)) break;
    }
    if (run) {
        run->bounds.left = std::min(run->bounds.left, bounds.left);
        run->bounds.top = std::min(run->bounds.top, bounds.top);
        run->bounds.right = std::max(run->bounds.right, bounds.right);
        run->bounds.bottom = std::max(run->bounds.bottom, bounds.bottom);
        if (run->partsKept && run->parts.size() < kRunParts) {
            run->parts.push_back(bounds);
        } else {
            run->partsKept = false;
        }
    } else {
        if (size_t(m.runCount) == m.runs.size()) m.runs.emplace_back();
        run = &m.runs[size_t(m.runCount++)];
        run->texture = tex;
        run->mode = mode;
        run->bounds = bounds;
        run->parts.clear();
        run->parts.push_back(bounds);
        run->partsKept = true;
        run->vertices.clear();
        run->indices.clear();
    }
    const int base = int(run->vertices.size());
    run->vertices.insert(run->vertices.end(), vertices, vertices + vertexCount);
    std::vector<int>& idx = run->indices;
    if (indices) {
        for (int i = 0; i < indexCount; ++i) idx.push_back(indices[i] + base);
    } else {
        for (int i = 0; i < indexCount; ++i) idx.push_back(i + base);
    }
}

// Queues triangles of which some reach past the target: those inside go as they are, the others
// are cut at the target's edges. A software rasteriser clips such triangles on a slow path that
// takes every triangle of the draw along; cut here, none of them needs clipping.
void queueCut(Renderer::Impl& m, SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex* vertices,
              const int* indices, int indexCount, const Bounds& bounds) {
    const float w = m.targetWidth, h = m.targetHeight;
    m.cutVertices.clear();
    m.cutIndices.clear();
    SDL_Vertex poly[8], scratch[8];
    for (int i = 0; i + 2 < indexCount; i += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            poly[k] = vertices[indices ? indices[i + k] : i + k];
            const SDL_FPoint& p = poly[k].position;
            if (p.x < 0.f || p.y < 0.f || p.x > w || p.y > h) inside = false;
        }
        const int n = inside ? 3 : cutToRect(poly, 3, scratch, kCutInset, kCutInset, w - kCutInset, h - kCutInset);
        if (n < 3) continue;
        const int first = int(m.cutVertices.size());
        m.cutVertices.insert(m.cutVertices.end(), poly, poly + n);
        for (int k = 1; k + 1 < n; ++k) {
            m.cutIndices.push_back(first);
            m.cutIndices.push_back(first + k);
            m.cutIndices.push_back(first + k + 1);
        }
    }
    if (!m.cutIndices.empty())
        queue(m, tex, mode, m.cutVertices.data(), int(m.cutVertices.size()), m.cutIndices.data(),
              int(m.cutIndices.size()), bounds);
}

// Design-space vertices into target pixels in `out`; returns their pixel bounds and sets
// `fullAlpha` when every vertex is fully opaque.
Bounds toPixels(const Renderer::Impl& m, const Vertex* vertices, int count, SDL_Vertex* out, bool& fullAlpha) {
    const float sx = m.sx, sy = m.sy, ox = m.ox, oy = m.oy;
    Bounds b{vertices[0].x * sx + ox, vertices[0].y * sy + oy, 0.f, 0.f};
    b.right = b.left;
    b.bottom = b.top;
    unsigned alpha = 255;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const float x = v.x * sx + ox, y = v.y * sy + oy;
        out[i].position.x = x;
        out[i].position.y = y;
        out[i].color = SDL_Color{v.r, v.g, v.b, v.a};
        out[i].tex_coord.x = v.u;
        out[i].tex_coord.y = v.v;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        alpha &= v.a;
    }
    fullAlpha = alpha == 255;
    return b;
}

// Queues geometry in target pixels within `bounds`: nothing of it when it lies outside the target,
// cut at the target's edges when it crosses them.
void submit(Renderer::Impl& m, const Texture* texture, SDL_Texture* tex, BlendMode blend, bool fullAlpha,
            const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, const Bounds& bounds) {
    const Placement where = placement(m, bounds);
    if (where == Placement::Outside) return;
    const SDL_BlendMode mode = modeFor(texture, blend, fullAlpha);
    if (where == Placement::Crossing) queueCut(m, tex, mode, vertices, indices, indexCount, bounds);
    else queue(m, tex, mode, vertices, vertexCount, indices, indexCount, bounds);
}

}  // namespace

Renderer::Renderer() : m_impl(new Impl()) { m_impl->runs.reserve(64); }

Renderer::~Renderer() {
    // Textures outlive the renderer only as empty shells: SDL frees theirs with the renderer.
    for (Texture* t : m_impl->textures) {
        Texture::Impl* ti = t->impl();
        if (ti->texture) SDL_DestroyTexture(ti->texture);
        ti->texture = nullptr;
        ti->owner = nullptr;
    }
    m_impl->textures.clear();
    if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
}

std::unique_ptr<Renderer> Renderer::create(Window& window) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_impl->window = window.impl()->window;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    if (!window.isHeadless()) flags |= SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    // Flat drawing in painter's order uses neither depth nor stencil: a window without them costs
    // less memory and lets a software rasteriser take its fast paths (it keeps them for colour-only
    // windows, and drops what opaque drawing hides).
    int depthBits = 0, stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    r->m_impl->renderer = SDL_CreateRenderer(r->m_impl->window, -1, flags);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    if (!r->m_impl->renderer) r->m_impl->renderer = SDL_CreateRenderer(r->m_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->m_impl->renderer) {
        Log::print("Cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->m_impl->renderer, SDL_BLENDMODE_BLEND);
    r->updateMapping();
    return r;
}

void Renderer::setDesignSize(const Size& size) {
    m_designSize = size;
    updateMapping();
}

Rect Renderer::getViewport() const {
    int w = 0, h = 0;
    windowOutputSize(m_impl->renderer, m_impl->window, !m_impl->targets.empty(), w, h);
    float scale = std::min(w / m_designSize.width, h / m_designSize.height);
    float vw = m_designSize.width * scale, vh = m_designSize.height * scale;
    return Rect((w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh);
}

Vec2 Renderer::windowToDesign(const Vec2& pixel) const {
    Rect v = getViewport();
    // Window coordinates may be in points while the output is in pixels (high-DPI screens).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m_impl->window, &ww, &wh);
    windowOutputSize(m_impl->renderer, m_impl->window, !m_impl->targets.empty(), ow, oh);
    float px = ww > 0 ? pixel.x * ow / ww : pixel.x;
    float py = wh > 0 ? pixel.y * oh / wh : pixel.y;
    float x = (px - v.origin.x) / v.size.width * m_designSize.width;
    float y = m_designSize.height - (py - v.origin.y) / v.size.height * m_designSize.height;
    return Vec2(x, y);
}

void Renderer::updateMapping() {
    Impl& m = *m_impl;
    if (!m.targets.empty()) {
        // Design (x, y) on target pixel (x, h − y).
        Texture* t = m.targets.back();
        m.sx = 1.f;
        m.sy = -1.f;
        m.ox = 0.f;
        m.oy = t ? float(t->getPixelsHigh()) : 0.f;
        m.targetWidth = t ? float(t->getPixelsWide()) : 0.f;
        m.targetHeight = m.oy;
        m.visibleLeft = m.visibleTop = 0.f;
        m.visibleRight = m.targetWidth;
        m.visibleBottom = m.targetHeight;
        return;
    }
    Rect v = getViewport();
    float scale = m_designSize.width > 0.f ? v.size.width / m_designSize.width : 1.f;
    m.sx = scale;
    m.sy = -scale;
    m.ox = v.origin.x;
    m.oy = v.origin.y + m_designSize.height * scale;
    int w = 0, h = 0;
    windowOutputSize(m.renderer, m.window, false, w, h);
    m.targetWidth = float(w);
    m.targetHeight = float(h);
    // The design area, a pixel wider all round than the clip rectangle it is rounded to.
    m.visibleLeft = std::max(0.f, v.origin.x - 1.f);
    m.visibleTop = std::max(0.f, v.origin.y - 1.f);
    m.visibleRight = std::min(m.targetWidth, v.origin.x + v.size.width + 1.f);
    m.visibleBottom = std::min(m.targetHeight, v.origin.y + v.size.height + 1.f);
}

void Renderer::beginFrame() {
    flush();
    if (!m_impl->targets.empty()) {
        Log::print("A frame began while %zu render target(s) were still open", m_impl->targets.size());
        m_impl->targets.clear();
    }
    SDL_Renderer* r = m_impl->renderer;
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    m_batchCount = 0;
    updateMapping();   // no target is set: the window's size is the target's
    Rect v = getViewport();
    const float w = m_impl->targetWidth, h = m_impl->targetHeight;
    if (v.origin.x <= 0.5f && v.origin.y <= 0.5f && v.origin.x + v.size.width >= w - 0.5f &&
        v.origin.y + v.size.height >= h - 0.5f) {
        // No bars (none wide enough to hold a pixel centre): one fill of the clear colour.
        SDL_SetRenderDrawColor(r, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        SDL_RenderClear(r);
    } else {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        clear(m_clearColor);
    }
    // Nothing drawn strays into the letterbox bars.
    SDL_Rect area{int(v.origin.x + 0.5f), int(v.origin.y + 0.5f), int(v.size.width + 0.5f), int(v.size.height + 0.5f)};
    SDL_RenderSetClipRect(r, &area);
}

void Renderer::endFrame() {
    flush();
    if (!m_impl->targets.empty()) {
        Log::print("A frame ended while %zu render target(s) were still open", m_impl->targets.size());
        m_impl->targets.clear();
        SDL_SetRenderTarget(m_impl->renderer, nullptr);
        updateMapping();
    }
    SDL_RenderPresent(m_impl->renderer);
}

void Renderer::drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) return;
    if (!indices) indexCount = vertexCount;
    if (indexCount <= 0) return;
    Impl& m = *m_impl;
    if (!m.targets.empty() && !m.targets.back()) return;   // an unusable render target swallows drawing
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->impl()->texture;
        if (!tex) return;   // a texture whose renderer is gone
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                Log::print("drawTriangles: index %d out of range (%d vertices); nothing drawn", indices[i], vertexCount);
                return;
            }
        }
    }

    if (m.scratchVertices.size() < size_t(vertexCount)) m.scratchVertices.resize(size_t(vertexCount));
    bool fullAlpha = false;
    const Bounds bounds = toPixels(m, vertices, vertexCount, m.scratchVertices.data(), fullAlpha);
    submit(m, texture, tex, blend, fullAlpha, m.scratchVertices.data(), vertexCount, indices, indexCount, bounds);
}

void Renderer::drawQuad(Texture* texture, BlendMode blend, const Vertex quad[4]) {
    static const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    Impl& m = *m_impl;
    // The common case of sprites, without the general checks.
    SDL_Texture* tex = texture ? texture->impl()->texture : nullptr;
    if ((texture && !tex) || (!m.targets.empty() && !m.targets.back())) return;
    SDL_Vertex out[4];
    bool fullAlpha = false;
    const Bounds bounds = toPixels(m, quad, 4, out, fullAlpha);
    submit(m, texture, tex, blend, fullAlpha, out, 4, kQuadIndices, 6, bounds);
}

void Renderer::flush() {
    Impl& m = *m_impl;
    for (int i = 0; i < m.runCount; ++i) {
        Impl::Run& run = m.runs[size_t(i)];
        if (!run.indices.empty()) {
            if (run.texture) SDL_SetTextureBlendMode(run.texture, run.mode);
            else SDL_SetRenderDrawBlendMode(m.renderer, run.mode);
            if (SDL_RenderGeometry(m.renderer, run.texture, run.vertices.data(), int(run.vertices.size()),
                                   run.indices.data(), int(run.indices.size())) != 0) {
                Log::verbose("SDL_RenderGeometry: %s", SDL_GetError());
            }
            if (!run.texture) SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
            ++m_batchCount;
        }
        run.vertices.clear();
        run.indices.clear();
    }
    m.runCount = 0;
}

void Renderer::pushTarget(Texture* target) {
    flush();
    Impl& m = *m_impl;
    bool usable = target && target->isTarget() && target->impl()->texture && target->impl()->owner == this;
    if (!usable) Log::print("pushTarget: the texture cannot be drawn into; drawing is dropped until popTarget");
    m.targets.push_back(usable ? target : nullptr);
    if (usable) SDL_SetRenderTarget(m.renderer, target->impl()->texture);
    updateMapping();
}

void Renderer::popTarget() {
    flush();
    Impl& m = *m_impl;
    if (m.targets.empty()) {
        Log::print("popTarget without a matching pushTarget");
        return;
    }
    m.targets.pop_back();
    // Back to the innermost usable target, or to the window.
    SDL_Texture* next = nullptr;
    for (auto it = m.targets.rbegin(); it != m.targets.rend(); ++it) {
        if (*it) {
            next = (*it)->impl()->texture;
            break;
        }
    }
    SDL_SetRenderTarget(m.renderer, next);
    updateMapping();
}

void Renderer::clear(const Color4B& color) {
    flush();
    Impl& m = *m_impl;
    if (!m.targets.empty() && !m.targets.back()) return;
    SDL_Renderer* r = m.renderer;
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    if (!m.targets.empty()) {
        SDL_RenderClear(r);
        m.targets.back()->impl()->opaque = color.a == 255;
        return;
    }
    Rect v = getViewport();
    SDL_FRect area{v.origin.x, v.origin.y, v.size.width, v.size.height};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

bool Renderer::readPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    flush();
    Impl& m = *m_impl;
    width = height = 0;
    rgba.clear();
    if (!m.targets.empty()) {
        Texture* t = m.targets.back();
        if (!t) return false;
        width = t->getPixelsWide();
        height = t->getPixelsHigh();
    } else {
        windowOutputSize(m.renderer, m.window, false, width, height);
    }
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        Log::print("Cannot read the drawn pixels: %s", SDL_GetError());
        rgba.clear();
        width = height = 0;
        return false;
    }
    return true;
}

bool Renderer::saveScreenshot(const std::string& path) {
    int w = int(m_designSize.width), h = int(m_designSize.height);
    if (Director::getInstance()->getRenderer() != this) {
        Log::print("Cannot write the screenshot %s: the renderer is not the director's", path.c_str());
        return false;
    }
    RefPtr<Texture> target(Texture::createTarget(w, h));
    if (!target) {
        Log::print("Cannot write the screenshot %s: no render target", path.c_str());
        return false;
    }
    pushTarget(target.get());
    clear(Color4B(m_clearColor.r, m_clearColor.g, m_clearColor.b, 255));
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->visit(*this, AffineTransform::identity(), 255, Color3B::white());
    std::vector<unsigned char> pixels;
    int pw = 0, ph = 0;
    bool ok = readPixels(pixels, pw, ph);
    popTarget();
    if (ok) Log::verbose("The frame for the screenshot is drawn");
    if (!ok) {
        Log::print("Cannot write the screenshot %s: the picture cannot be read", path.c_str());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pw, ph, 32, pw * 4, SDL_PIXELFORMAT_RGBA32);
    ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::print("Cannot write the screenshot %s: %s", path.c_str(), SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
