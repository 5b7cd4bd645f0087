#pragma once
// Backend-private: the SDL objects behind the platform's window and renderer.

#include <SDL.h>

#include <unordered_map>

#include "platform/Renderer.h"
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
};

}  // namespace platform
