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

    // The queued batch: vertices already in target pixels. The buffers only grow; the counts say
    // how much of them is queued.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int vertexCount = 0;
    int indexCount = 0;
    SDL_Texture* batchTexture = nullptr;
    BlendMode batchBlend = BlendMode::Normal;

    // Design coordinates to pixels of the current target: px = x·sx + ox, py = y·sy + oy.
    float sx = 1.f, sy = -1.f, ox = 0.f, oy = 0.f;

    // Pushed render targets, innermost last; null for one that cannot be drawn into.
    std::vector<Texture*> targets;

    // Every live texture made with this renderer; they lose their SDL texture when it goes.
    std::unordered_set<Texture*> textures;
};

struct Texture::Impl {
    SDL_Texture* texture = nullptr;
    Renderer* owner = nullptr;
};

namespace sdl {

// The renderer textures are made with: the director's, or null (no window yet).
Renderer* currentRenderer();

// Makes a texture from a decoded picture (the surface stays the caller's). Null with `error` set
// when it cannot.
Texture* textureFromSurface(SDL_Surface* surface, const std::string& path, std::string& error);

// Decodes a PNG or JPEG file into a surface; null with `error` set. Safe on any thread.
SDL_Surface* loadSurface(const std::string& fullPath, std::string& error);

}  // namespace sdl

}  // namespace platform
