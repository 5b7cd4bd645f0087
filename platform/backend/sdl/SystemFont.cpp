/*
 * Finds a font file for a font name and draws text with it into a texture through SDL_ttf. The
 * path that findFontFile returns is what renderText takes; an empty one is refused there.
 * renderText gets the font from a table shared by the whole process, draws the text to a surface
 * and makes the texture from that, so a window must be open. Failures come back as null with
 * `error` set.
 */
#include "platform/SystemFont.h"

#ifndef ISLE_NO_SYSTEM_FONT
#include <SDL_ttf.h>
#endif

#include <cctype>
#include <map>
#include <utility>

#include "SdlContext.h"
#include "platform/FileUtils.h"

namespace platform {

namespace {

const char* const kShippedFont = "fonts/DejaVuSans.ttf";
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Compares the tail of the name with the extension, ignoring case in the name alone, so `ext` must
// be lower case. For "Arial.TTF", 9 characters long, the comparison starts at index 5.
bool hasFontExtension(const std::string& name) {
    auto endsWith = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        if (name.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i]) return false;
        return true;
    };
    return endsWith(".ttf") || endsWith(".otf");
}

#ifndef ISLE_NO_SYSTEM_FONT
// Open fonts by file and size, kept for the life of the process and closed at its end.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Fonts are closed before TTF_Quit, since closing one needs the library still running.
    ~OpenFonts() {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        if (TTF_WasInit()) TTF_Quit();
    }
};

TTF_Font* openFont(const std::string& file, int size, std::string& error) {
    static OpenFonts open;
    auto& fonts = open.fonts;
    // TTF_Init counts its calls, so it runs only when needed, to match the one TTF_Quit in
    // ~OpenFonts.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    auto key = std::make_pair(file, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // A failed open is not stored, so the next request tries the file again.
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    fonts.emplace(key, font);
    return font;
}
#endif

}  // namespace

// A name with a font extension is looked up as a file, with no fallback if it is missing. Other
// names don't affect the choice: "Arial" gives the shipped font, else the system one, else an
// empty string.
std::string SystemFont::findFontFile(const std::string& fontName) {
    FileUtils* files = FileUtils::getInstance();
    if (hasFontExtension(fontName)) return files->fullPathForFilename(fontName);
    std::string shipped = files->fullPathForFilename(kShippedFont);
    if (!shipped.empty()) return shipped;
    return FileUtils::fileExistsAtPath(kSystemFont) ? std::string(kSystemFont) : std::string();
}

Texture* SystemFont::renderText(const std::string& fontFile, int pixelSize, const std::string& text, std::string& error) {
    if (fontFile.empty()) {
        error = "no font file";
        return nullptr;
    }
    if (text.empty()) {
        error = "empty text";
        return nullptr;
    }
#ifdef ISLE_NO_SYSTEM_FONT
    // A build without SDL_ttf (the page) draws no system-font text: the level editor's labels.
    error = "this build has no system fonts";
    return nullptr;
#else
    // Sizes below 1 are raised to 1, so 0 and -3 share one table entry.
    TTF_Font* font = openFont(fontFile, pixelSize < 1 ? 1 : pixelSize, error);
    if (!font) return nullptr;
    // Wrapping at width 0 breaks the lines only at "\n".
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        error = TTF_GetError();
        return nullptr;
    }
    Texture* texture = sdl::textureFromSurface(surface, std::string(), error);
    SDL_FreeSurface(surface);
    return texture;
#endif
}

}  // namespace platform
