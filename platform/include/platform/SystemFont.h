#pragma once
// Text drawn with a TrueType font file into a texture (the labels of the level editor).

#include <string>

namespace platform {

class Texture;

class SystemFont {
public:
    // The font file for a font name: a packaged or absolute .ttf/.otf name as it is, any other name
    // (such as "Arial") our shipped sans-serif face, "fonts/DejaVuSans.ttf", or the system's copy of
    // it. "" when none is found.
    static std::string findFontFile(const std::string& fontName);

    // The text (UTF-8, lines split at "\n") in white on transparent, at a height of `pixelSize`
    // pixels, as an autoreleased texture. Null with `error` set when the font cannot be opened, the
    // text is empty or no window is open.
    static Texture* renderText(const std::string& fontFile, int pixelSize, const std::string& text, std::string& error);
};

}  // namespace platform
