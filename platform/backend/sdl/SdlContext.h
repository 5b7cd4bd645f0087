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
#include "../../src/TriangleBatch.h"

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

    // Queued drawing, vertices already in target pixels, in runs of one texture (an SDL_Texture)
    // and SDL blend mode (normal, additive, or none for opaque pictures at full opacity) that
    // flush() sends in order; the mapping from design coordinates to the current target.
    TriangleBatch batch;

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
