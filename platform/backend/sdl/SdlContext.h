#pragma once
// Backend-private: the SDL objects behind the platform's window, renderer and textures.

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/BlendMode.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/Window.h"

namespace platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::unordered_map<SDL_FingerID, int> fingerIds;
    int nextFingerId = 1;
    bool mouseDown = false;
};

struct Renderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;

    // Queued drawing, vertices already in target pixels, in runs of one texture and blend mode
    // (normal, additive, or none for opaque pictures at full opacity) that flush() sends in order.
    // New geometry joins the latest run of its texture and mode when nothing queued after that run
    // overlaps it, so that the picture is the same as in the order drawn; else it starts a run.
    // Runs and their buffers are kept for reuse.
    struct Bounds {
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
        bool overlaps(const Bounds& o) const {
            // Touching counts: a pixel centre on the shared edge may belong to either side.
            return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
        }
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        // Pixel bounds of the run's geometry, and of each draw in it while there are few.
        Bounds bounds;
        std::vector<Bounds> parts;
        bool partsKept = true;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Run> runs;
    int runCount = 0;
    // Whether a queued run draws with the texture.
    bool holds(const SDL_Texture* texture) const {
        for (int i = 0; i < runCount; ++i)
            if (runs[size_t(i)].texture == texture) return true;
        return false;
    }

    // Design coordinates to pixels of the current target: px = x·sx + ox, py = y·sy + oy.
    float sx = 1.f, sy = -1.f, ox = 0.f, oy = 0.f;
    // Pixels of the current target that can be drawn on (the design area on the window); geometry
    // wholly outside them is not queued.
    float visibleLeft = 0.f, visibleTop = 0.f, visibleRight = 0.f, visibleBottom = 0.f;
    // The whole current target in pixels; triangles reaching past it are cut at its edges before
    // they are queued.
    float targetWidth = 0.f, targetHeight = 0.f;
    // Scratch for drawTriangles: the call's vertices in pixels, and the triangles cut at the edges.
    std::vector<SDL_Vertex> scratchVertices;
    std::vector<SDL_Vertex> cutVertices;
    std::vector<int> cutIndices;

    // Pushed render targets, innermost last; null for one that cannot be drawn into.
    std::vector<Texture*> targets;

    // Every live texture made with this renderer; they lose their SDL texture when it goes.
    std::unordered_set<Texture*> textures;
};

struct Texture::Impl {
    SDL_Texture* texture = nullptr;
    Renderer* owner = nullptr;
    // Every texel has full alpha: drawn at full opacity it needs no blending. Pictures are checked
    // when made; a target is opaque from a clear with full alpha until a clear without it (blending
    // onto full alpha keeps full alpha).
    bool opaque = false;
};

namespace sdl {

// The renderer textures are made with: the director's, or null (no window yet).
Renderer* currentRenderer();

// Makes a texture from a decoded picture (the surface stays the caller's). Null with `error` set
// when it cannot.
Texture* textureFromSurface(SDL_Surface* surface, const std::string& path, std::string& error);

// Decodes a PNG or JPEG file into a surface; null with `error` set. Safe on any thread.
SDL_Surface* loadSurface(const std::string& fullPath, std::string& error);

// True when every pixel of the picture has full alpha.
bool isOpaque(const SDL_Surface* surface);
bool isOpaque(const unsigned char* rgba, int width, int height);

}  // namespace sdl

}  // namespace platform
