#pragma once
// A bitmap font read from a BMFont text file (.fnt): the glyph rectangles on its page pictures, the
// line metrics and the kerning pairs. Lines are "tag key=value ...", keys in any order, values
// plain or in double quotes; the tags read are info, common, page, char and kerning (chars and
// kernings only announce counts). Page pictures are named relative to the .fnt's folder and found
// through FileUtils, so the small-screen search path finds the half-size pages beside the
// half-size font.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/RefPtr.h"
#include "platform/Texture.h"

namespace platform {

class BitmapFont : public Ref {
public:
    struct Glyph {
        Rect rect;            // on its page, texture pixels, origin top left
        float xOffset = 0.f;  // from the pen to the picture's left edge
        float yOffset = 0.f;  // from the line's top down to the picture's top edge
        float xAdvance = 0.f; // pen movement after the glyph
        int page = 0;
    };

    // The font of a packaged .fnt file (or a full path), read once and kept. Null, with one log
    // line naming the file and the problem, when it is missing or malformed; a failed name is
    // not tried (nor logged) again until purgeCache.
    static BitmapFont* getFont(const std::string& fntFile);
    // Forgets every kept font and every remembered failure.
    static void purgeCache();

    // Reads the text of a .fnt file; page names are joined to `folder` ("" or ending in '/') and
    // must be found by FileUtils. Autoreleased; null with `error` set when malformed.
    static BitmapFont* createFromText(const std::string& text, const std::string& folder, std::string& error);

    // Code points of UTF-8 text; bytes that do not form a character are skipped.
    static void decodeUtf8(const std::string& text, std::vector<uint32_t>& out);

    // Null when the font has no glyph for the code point.
    const Glyph* getGlyph(uint32_t codePoint) const;
    // Extra pen movement between two neighbouring glyphs (usually negative), 0 for most pairs.
    float getKerning(uint32_t first, uint32_t second) const;
    bool hasKerning() const { return !m_kerning.empty(); }
    size_t getGlyphCount() const { return m_glyphs.size(); }

    float getLineHeight() const { return m_lineHeight; }
    // From the line's top down to the baseline.
    float getBase() const { return m_base; }
    const std::string& getFace() const { return m_face; }
    float getSize() const { return m_size; }
    // How tall the capitals stand above the baseline, without outline or shadow: the
    // `capHeight` of the common line (our font baker writes it), else the height of the 'H'
    // glyph's picture (which counts a baked outline and shadow too), else 0.
    float getCapHeight() const;

    size_t getPageCount() const { return m_pages.size(); }
    // The packaged name of a page picture ("fonts/4.png").
    const std::string& getPageFile(size_t page) const { return m_pages[page].file; }
    // The page picture, loaded through the texture cache on first use; null while it cannot be
    // made (no window yet, or an unreadable picture).
    Texture* getPageTexture(size_t page);

private:
    BitmapFont() = default;
    struct Page {
        std::string file;
        RefPtr<Texture> texture;
    };
    static uint64_t pairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

    std::unordered_map<uint32_t, Glyph> m_glyphs;
    std::unordered_map<uint64_t, float> m_kerning;
    std::vector<Page> m_pages;
    float m_lineHeight = 0.f;
    float m_base = 0.f;
    float m_size = 0.f;
    float m_capHeight = 0.f;
    std::string m_face;
};

}  // namespace platform
