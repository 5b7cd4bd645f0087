#pragma once
// What a platform backend supplies to the platform's own parts in platform/src: decoding a picture
// off the main loop, making a texture of it, and telling whether a texture still has its
// backend's texture. The SDL backend (platform/backend/sdl) implements these; a second backend
// implements the same functions, and the texture cache and the triangle batching work unchanged.

#include <string>

namespace platform {

class Texture;

namespace backend {

// A decoded picture, held by the backend's own means until freePicture.
struct Picture;

// Decodes a PNG or JPEG file; null with `error` set. Safe on any thread.
Picture* decodePicture(const std::string& fullPath, std::string& error);
// A texture of the picture, made on the main loop (the picture stays the caller's); null with
// `error` set when it cannot be made (no renderer yet, out of memory).
Texture* textureFromPicture(Picture* picture, const std::string& path, std::string& error);
void freePicture(Picture* picture);
// False once the texture's renderer has gone (the window was closed): it must be made again.
bool isLive(const Texture* texture);

}  // namespace backend

}  // namespace platform
