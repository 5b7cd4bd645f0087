/*
 * Queues triangles given in design coordinates (y up), converts them to pixels of the current
 * target and sends them to SDL in runs. drawTriangles() and drawQuad() fill the batch; flush()
 * empties it, and has to run before the target changes, pixels are cleared or read, or the frame
 * is presented, because queued vertices already hold pixels of the target they were meant for. The
 * stack of render targets steers updateMapping(), clear() and readPixels(): an empty stack means
 * the window, and a null innermost entry means drawing is dropped. saveScreenshot() builds on
 * these to draw the running scene into a texture.
 */
#include "platform/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "SdlContext.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

namespace platform {

// Queued vertices are handed to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
// Equal sizes alone would not catch fields in another order: flush() casts the vertices in place,
// so a shifted field would be read as a different one.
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
    // The opaque flag is read when the triangles are queued. Additive stays additive even for an
    // opaque picture, since it must add to what is below; drawing without a texture keeps blending
    // too.
    if (blend == BlendMode::Normal && fullAlpha && texture && texture->impl()->opaque) return SDL_BLENDMODE_NONE;
    return toSdl(blend);
}

// The window's output in pixels, also while a render target is set.
void windowOutputSize(SDL_Renderer* r, SDL_Window* w, bool targetSet, int& width, int& height) {
    width = height = 0;
    // With a target set, SDL would report that target's size here, so the query is skipped. The
    // zeros left in width and height then lead to the window's own pixel size, as they do when the
    // query fails.
    if (!targetSet) SDL_GetRendererOutputSize(r, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSizeInPixels(w, &width, &height);
}

using Bounds = TriangleBatch::Bounds;

}  // namespace

Renderer::Renderer() : m_impl(new Impl()) {}

Renderer::~Renderer() {
    // Textures outlive the renderer only as empty shells: SDL frees theirs with the renderer.
    for (Texture* t : m_impl->textures) {
        Texture::Impl* ti = t->impl();
        // This has to come before SDL_DestroyRenderer(), which frees the textures still left and
        // would leave these pointers dangling.
        if (ti->texture) SDL_DestroyTexture(ti->texture);
        ti->texture = nullptr;
        // Without an owner, ~Texture() skips its renderer part, which would otherwise reach into a
        // destroyed object.
        ti->owner = nullptr;
    }
    m_impl->textures.clear();
    // Null when create() failed and dropped its half-made renderer.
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
    // These attributes are global to SDL. The old values are read first and put back after the
    // call, or windows and contexts made later would inherit the zeros.
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    r->m_impl->renderer = SDL_CreateRenderer(r->m_impl->window, -1, flags);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    // Second try for systems where the flags above cannot be met; only when this fails too does
    // create() return null.
    if (!r->m_impl->renderer) r->m_impl->renderer = SDL_CreateRenderer(r->m_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->m_impl->renderer) {
        Log::print("Cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    // Blending is the resting draw mode: flush() and clear() change it for their own calls and
    // then set it back.
    SDL_SetRenderDrawBlendMode(r->m_impl->renderer, SDL_BLENDMODE_BLEND);
    r->updateMapping();
    return r;
}

// Triangles already queued keep the pixels worked out with the old size; only later ones use the
// new mapping. The window's clip rectangle follows at the next beginFrame().
void Renderer::setDesignSize(const Size& size) {
    m_designSize = size;
    updateMapping();
}

// The largest centred area with the design's proportions, in window pixels with y down. For a
// 960x640 design on a 1920x1080 output the scale is min(2, 1.6875) = 1.6875, so the area is
// 1620x1080 at (150, 0), with bars of 150 pixels left and right.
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
    // Points become pixels first, then the bars are taken off and y is turned round. With the
    // 960x640 design, a 960x540 point window and a 1920x1080 output, the point (480, 270) becomes
    // pixel (960, 540), then x = (960 - 150) / 1620 * 960 = 480 and y = 640 - 540 / 1080 * 640 =
    // 320. A point in the bars gives a result outside the design area.
    float px = ww > 0 ? pixel.x * ow / ww : pixel.x;
    float py = wh > 0 ? pixel.y * oh / wh : pixel.y;
    float x = (px - v.origin.x) / v.size.width * m_designSize.width;
    float y = m_designSize.height - (py - v.origin.y) / v.size.height * m_designSize.height;
    return Vec2(x, y);
}

// Tells the batch how design coordinates become pixels and how large the target is. It must follow
// each change of the target stack or the design size; a resized window is picked up by
// beginFrame().
void Renderer::updateMapping() {
    Impl& m = *m_impl;
    if (!m.targets.empty()) {
        // Design (x, y) on target pixel (x, h − y).
        Texture* t = m.targets.back();
        // A null entry gives an empty target, which does no harm because the drawing methods
        // return before they use the mapping.
        const float w = t ? float(t->getPixelsWide()) : 0.f, h = t ? float(t->getPixelsHigh()) : 0.f;
        m.batch.setMapping(1.f, -1.f, 0.f, h);
        m.batch.setTarget(w, h, 0.f, 0.f, w, h);
        return;
    }
    Rect v = getViewport();
    float scale = m_designSize.width > 0.f ? v.size.width / m_designSize.width : 1.f;
    // The negative y scale and the offset at the area's lower edge put design y = 0 at the bottom.
    // With scale 1.6875 and the area at (150, 0), design (0, 0) lands on pixel (150, 1080) and
    // (960, 640) on (1770, 0).
    m.batch.setMapping(scale, -scale, v.origin.x, v.origin.y + m_designSize.height * scale);
    int w = 0, h = 0;
    windowOutputSize(m.renderer, m.window, false, w, h);
    // The design area, a pixel wider all round than the clip rectangle it is rounded to.
    m.batch.setTarget(float(w), float(h), std::max(0.f, v.origin.x - 1.f), std::max(0.f, v.origin.y - 1.f),
                      std::min(float(w), v.origin.x + v.size.width + 1.f),
                      std::min(float(h), v.origin.y + v.size.height + 1.f));
}

void Renderer::beginFrame() {
    // Leftover triangles go to the target they were converted for, before the stack is emptied,
    // and before m_batchCount is reset so that they do not count for the new frame.
    flush();
    if (!m_impl->targets.empty()) {
        Log::print("A frame began while %zu render target(s) were still open", m_impl->targets.size());
        m_impl->targets.clear();
    }
    SDL_Renderer* r = m_impl->renderer;
    SDL_SetRenderTarget(r, nullptr);
    // The clip of the last frame would otherwise limit the fill in clear() to the old design area
    // after a resize.
    SDL_RenderSetClipRect(r, nullptr);
    m_batchCount = 0;
    updateMapping();   // no target is set: the window's size is the target's
    Rect v = getViewport();
    const float w = m_impl->batch.targetWidth(), h = m_impl->batch.targetHeight();
    if (v.origin.x <= 0.5f && v.origin.y <= 0.5f && v.origin.x + v.size.width >= w - 0.5f &&
        v.origin.y + v.size.height >= h - 0.5f) {
        // No bars (none wide enough to hold a pixel centre): one fill of the clear colour.
        SDL_SetRenderDrawColor(r, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
        SDL_RenderClear(r);
    } else {
        // The whole window turns black first, then clear() fills just the design area, which
        // leaves the bars black.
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
        // SDL has to be back on the window before the frame is presented. The flush above ran
        // earlier, so queued drawing still reached the target that was left open.
        SDL_SetRenderTarget(m_impl->renderer, nullptr);
        updateMapping();
    }
    SDL_RenderPresent(m_impl->renderer);
}

void Renderer::drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) return;
    // Without indices the vertices are taken in order, three to a triangle, and the caller's
    // indexCount is ignored.
    if (!indices) indexCount = vertexCount;
    if (indexCount <= 0) return;
    Impl& m = *m_impl;
    if (!m.targets.empty() && !m.targets.back()) return;   // an unusable render target swallows drawing
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->impl()->texture;
        if (!tex) return;   // a texture whose renderer is gone
    }
    // Checked before anything is queued, so one bad index drops the whole call and not just a part
    // of it.
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                Log::print("drawTriangles: index %d out of range (%d vertices); nothing drawn", indices[i], vertexCount);
                return;
            }
        }
    }

    Vertex* pixels = m.batch.scratch(vertexCount);
    bool fullAlpha = false;
    const Bounds bounds = m.batch.toPixels(vertices, vertexCount, pixels, fullAlpha);
    m.batch.submit(tex, modeFor(texture, blend, fullAlpha), pixels, vertexCount, indices, indexCount, bounds);
}

// The two triangles share the edge between vertices 1 and 2, so the corners must come in zigzag
// order (for example top left, bottom left, top right, bottom right), not round the outline. A
// null texture draws plain colour.
void Renderer::drawQuad(Texture* texture, BlendMode blend, const Vertex quad[4]) {
    static const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    Impl& m = *m_impl;
    // The common case of sprites, without the general checks.
    SDL_Texture* tex = texture ? texture->impl()->texture : nullptr;
    if ((texture && !tex) || (!m.targets.empty() && !m.targets.back())) return;
    Vertex out[4];
    bool fullAlpha = false;
    const Bounds bounds = m.batch.toPixels(quad, 4, out, fullAlpha);
    m.batch.submit(tex, modeFor(texture, blend, fullAlpha), out, 4, kQuadIndices, 6, bounds);
}

// Sends the runs in the order they were queued, which keeps painter's order, then empties the
// batch. A run that SDL refuses is logged and lost, and the following ones are still drawn.
void Renderer::flush() {
    Impl& m = *m_impl;
    for (int i = 0; i < m.batch.runCount(); ++i) {
        TriangleBatch::Run& run = m.batch.run(i);
        if (run.indices.empty()) continue;
        // The runs hold SDL's own textures and blend modes (see drawTriangles).
        SDL_Texture* texture = static_cast<SDL_Texture*>(const_cast<void*>(run.texture));
        const SDL_BlendMode mode = SDL_BlendMode(run.mode);
        // SDL takes the blend mode from the texture when there is one and from the renderer
        // otherwise. It is set for each run because the same texture may be queued with different
        // modes.
        if (texture) SDL_SetTextureBlendMode(texture, mode);
        else SDL_SetRenderDrawBlendMode(m.renderer, mode);
        if (SDL_RenderGeometry(m.renderer, texture, reinterpret_cast<const SDL_Vertex*>(run.vertices.data()),
                               int(run.vertices.size()), run.indices.data(), int(run.indices.size())) != 0) {
            Log::verbose("SDL_RenderGeometry: %s", SDL_GetError());
        }
        if (!texture) SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
        ++m_batchCount;
    }
    m.batch.clear();
}

void Renderer::pushTarget(Texture* target) {
    flush();
    Impl& m = *m_impl;
    bool usable = target && target->isTarget() && target->impl()->texture && target->impl()->owner == this;
    if (!usable) Log::print("pushTarget: the texture cannot be drawn into; drawing is dropped until popTarget");
    // An unusable target is pushed as null, not skipped, so that the caller's popTarget() still
    // removes its own entry and not the one below.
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
    // With the stack A, null, B, popping B makes A the SDL target again, while drawing is still
    // dropped because the null entry is now innermost. Popping that one resumes drawing into A.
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
    // Earlier drawing must land before the clear, not on top of it. It also has to be sent before
    // the opaque flag below changes, since its blend modes were chosen by the old value.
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
    // Without blending the fill replaces the pixels, also when the colour's alpha is below 255.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// Reads the innermost target, or the window when none is pushed, as rows of width * 4 bytes
// without padding. On failure it returns false and leaves rgba empty.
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
    // The product is formed in size_t because it can exceed an int; a 960x640 picture takes
    // 2457600 bytes.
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
    // createTarget() makes its texture with the director's renderer, and pushTarget() refuses a
    // texture owned by another one.
    if (Director::getInstance()->getRenderer() != this) {
        Log::print("Cannot write the screenshot %s: the renderer is not the director's", path.c_str());
        return false;
    }
    RefPtr<Texture> target(Texture::createTarget(w, h));
    if (!target) {
        Log::print("Cannot write the screenshot %s: no render target", path.c_str());
        return false;
    }
    // One target pixel stands for one design unit, so the picture's size does not depend on the
    // window. From here no return may come before popTarget(), which is why the result of
    // readPixels() is kept in ok and checked later.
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
    // The surface uses the vector's memory without copying it, so pixels must stay alive and
    // unchanged until SDL_FreeSurface().
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pw, ph, 32, pw * 4, SDL_PIXELFORMAT_RGBA32);
    // The picture is made in memory and then written with every write and the close checked: the
    // image library does not say when the file's own writes fail (a full disk).
    std::string png;
    SDL_RWops* memory = surface ? SDL_AllocRW() : nullptr;
    if (memory) {
        memory->type = SDL_RWOPS_UNKNOWN;
        memory->hidden.unknown.data1 = &png;
        memory->size = [](SDL_RWops* rw) -> Sint64 { return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); };
        // PNG data is only appended here, so the position equals the length: a zero offset from
        // the current place or the end returns the size, and real moves are refused.
        memory->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
            // Only "where am I", which is the end.
            if (offset != 0 || whence == RW_SEEK_SET) return -1;
            return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
        };
        memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // SDL expects the number of items written, not the number of bytes, hence count and not
        // size * count.
        memory->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
            return count;
        };
        memory->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
    }
    // The last argument makes the library close the stream, which frees it through the close
    // function above; freeing it again here would be a double free. The string png belongs to this
    // method and outlives the stream.
    ok = memory && IMG_SavePNG_RW(surface, memory, 1) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) {
        Log::print("Cannot write the screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string error;
    if (!FileUtils::writeNamedFile(path, png, error)) {
        Log::print("Cannot write the screenshot %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
