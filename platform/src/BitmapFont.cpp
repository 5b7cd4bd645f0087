/*
 * Turns the text of a bitmap font description (tag lines with key=value pairs) into a BitmapFont
 * holding metrics, glyph rectangles, kerning and page picture names, and decodes UTF-8 into the
 * code points its glyphs are looked up by. getFont resolves a name, reads the file, has
 * createFromText parse and check it, and keeps the result in a cache shared by the whole process.
 * Page textures are not loaded by parsing: getPageTexture fetches them on demand from the texture
 * cache. A description with an error in it gives no font at all, and its name is remembered so
 * that the failure is logged once until purgeCache.
 */
#include "platform/BitmapFont.h"

#include <unordered_set>

#include "TextNumbers.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/TextureCache.h"

namespace platform {

namespace {

struct Attribute {
    std::string key, value;
};

// One line split into its tag and key=value pairs. False with `error` set for an unterminated quote
// or a token that is not key=value.
bool splitLine(const std::string& line, std::string& tag, std::vector<Attribute>& attrs, std::string& error) {
    attrs.clear();
    tag.clear();
    size_t i = 0, n = line.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n && isSpace(line[i])) ++i;
    while (i < n && !isSpace(line[i])) tag += line[i++];
    while (true) {
        while (i < n && isSpace(line[i])) ++i;
        if (i >= n) return true;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && !isSpace(line[i])) ++i;
        // Spaces around the equals sign are not accepted: "size 32" stops after "size" and is
        // refused here.
        if (i >= n || line[i] != '=') {
            error = "\"" + line.substr(keyStart, i - keyStart) + "\" is not key=value";
            return false;
        }
        Attribute a;
        a.key = line.substr(keyStart, i - keyStart);
        ++i;   // '='
        if (i < n && line[i] == '"') {
            // A quoted value may hold spaces and equals signs. It ends at the next quote, as there
            // is no escape for a quote inside it.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "the value of " + a.key + " has no closing quote";
                return false;
            }
            a.value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t start = i;
            while (i < n && !isSpace(line[i])) ++i;
            a.value = line.substr(start, i - start);
        }
        attrs.push_back(std::move(a));
    }
}

// With a key given twice on a line, the first one wins. The pointer is into attrs, so it holds
// only until the next splitLine into the same vector.
const std::string* find(const std::vector<Attribute>& attrs, const char* key) {
    for (const Attribute& a : attrs)
        if (a.key == key) return &a.value;
    return nullptr;
}

// Reads `key` as an integer when present. False with `error` set when present and not a number,
// or absent while required.
bool readInt(const std::vector<Attribute>& attrs, const char* key, long& out, bool required, std::string& error) {
    const std::string* v = find(attrs, key);
    // An absent optional key leaves `out` untouched, so the value the caller initialised it with
    // serves as the default.
    if (!v) {
        if (required) error = std::string("no ") + key;
        return !required;
    }
    if (!text_numbers::parseLong(*v, out)) {
        error = std::string(key) + "=" + *v + " is not a number";
        return false;
    }
    return true;
}

// Holds a reference to each loaded font, so fonts stay alive between uses. The two containers are
// keyed differently: fonts by resolved path, so two names for one file share a font, and failures
// by the name as asked for, since a file that was not found has no path.
struct Cache {
    std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;   // by full path
    std::unordered_set<std::string> failed;                      // names already reported
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

// Returns an autoreleased font, or null with `error` set. `folder` is put straight in front of
// relative page names, so it must be empty or end in a slash. On every early return the RefPtr
// frees the half-built font.
BitmapFont* BitmapFont::createFromText(const std::string& text, const std::string& folder, std::string& error) {
    RefPtr<BitmapFont> font(new BitmapFont());
    font->release();   // the holder keeps the only reference

    bool haveCommon = false;
    // Stays -1 when the common line gives no page count, which turns off the comparison with the
    // page lines below.
    long declaredPages = -1;
    std::vector<std::string> pageFiles;
    std::string tag;
    std::vector<Attribute> attrs;
    size_t lineNo = 0, pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;   // a byte-order mark

    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string what;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return nullptr;
        };
        if (!splitLine(line, tag, attrs, what)) return fail(what);
        if (tag.empty()) continue;

        if (tag == "info") {
            if (const std::string* face = find(attrs, "face")) font->m_face = *face;
            long size = 0;
            if (!readInt(attrs, "size", size, false, what)) return fail(what);
            font->m_size = float(size < 0 ? -size : size);   // negative: size matched to the cell height
        } else if (tag == "common") {
            long lineHeight = 0, base = 0, pages = -1, capHeight = 0;
            if (!readInt(attrs, "lineHeight", lineHeight, true, what) || !readInt(attrs, "base", base, false, what) ||
                !readInt(attrs, "pages", pages, false, what) || !readInt(attrs, "capHeight", capHeight, false, what))
                return fail(what);
            if (lineHeight <= 0) return fail("lineHeight must be positive");
            font->m_lineHeight = float(lineHeight);
            font->m_base = float(base);
            font->m_capHeight = float(capHeight < 0 ? 0 : capHeight);
            declaredPages = pages;
            haveCommon = true;
        } else if (tag == "page") {
            long id = 0;
            if (!readInt(attrs, "id", id, true, what)) return fail(what);
            const std::string* file = find(attrs, "file");
            if (!file || file->empty()) return fail("page " + std::to_string(id) + " names no file");
            if (id < 0 || id > 255) return fail("page id " + std::to_string(id) + " is out of range");
            // Page lines may come in any order. Id 2 arriving first makes three entries, with 0
            // and 1 left empty; entries still empty after the last line are refused below.
            if (size_t(id) >= pageFiles.size()) pageFiles.resize(size_t(id) + 1);
            pageFiles[size_t(id)] = *file;
        } else if (tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, adv = 0, page = 0;
            if (!readInt(attrs, "id", id, true, what) || !readInt(attrs, "x", x, false, what) ||
                !readInt(attrs, "y", y, false, what) || !readInt(attrs, "width", w, false, what) ||
                !readInt(attrs, "height", h, false, what) || !readInt(attrs, "xoffset", xo, false, what) ||
                !readInt(attrs, "yoffset", yo, false, what) || !readInt(attrs, "xadvance", adv, false, what) ||
                !readInt(attrs, "page", page, false, what))
                return fail(what);
            if (id < 0 || id > 0x10FFFF) return fail("char id " + std::to_string(id) + " is not a character");
            if (x < 0 || y < 0 || w < 0 || h < 0) return fail("char " + std::to_string(id) + " has a negative rectangle");
            // Only a coarse limit, as page lines may still follow; the check against the real
            // number of pages is made once the whole text is read.
            if (page < 0 || page > 255) return fail("char " + std::to_string(id) + " is on page " + std::to_string(page));
            Glyph g;
            g.rect = Rect(float(x), float(y), float(w), float(h));
            g.xOffset = float(xo);
            g.yOffset = float(yo);
            g.xAdvance = float(adv);
            g.page = int(page);
            font->m_glyphs[uint32_t(id)] = g;
        } else if (tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!readInt(attrs, "first", first, true, what) || !readInt(attrs, "second", second, true, what) ||
                !readInt(attrs, "amount", amount, true, what))
                return fail(what);
            // Zero amounts need no entry, because getKerning gives 0 for a pair it does not find.
            if (amount != 0) font->m_kerning[pairKey(uint32_t(first), uint32_t(second))] = float(amount);
        }
        // "chars", "kernings" and unknown tags carry nothing we need.
    }

    if (!haveCommon) {
        error = "no common line";
        return nullptr;
    }
    // The size of pageFiles is the highest id plus one, not the number of page lines: pages=2 with
    // ids 0 and 2 compares 2 with 3 and fails.
    if (declaredPages >= 0 && size_t(declaredPages) != pageFiles.size()) {
        error = "common names " + std::to_string(declaredPages) + " pages, the file " + std::to_string(pageFiles.size());
        return nullptr;
    }
    if (pageFiles.empty()) {
        error = "no page";
        return nullptr;
    }
    for (size_t i = 0; i < pageFiles.size(); ++i) {
        if (pageFiles[i].empty()) {
            error = "page " + std::to_string(i) + " is missing";
            return nullptr;
        }
        std::string name = FileUtils::isAbsolutePath(pageFiles[i]) ? pageFiles[i] : folder + pageFiles[i];
        if (!FileUtils::getInstance()->isFileExist(name)) {
            error = "the page picture " + name + " is not found";
            return nullptr;
        }
        font->m_pages.push_back({name, nullptr});
    }
    for (const auto& kv : font->m_glyphs) {
        if (size_t(kv.second.page) >= font->m_pages.size()) {
            error = "char " + std::to_string(kv.first) + " is on page " + std::to_string(kv.second.page) +
                    ", which the font does not have";
            return nullptr;
        }
    }

    BitmapFont* result = font.get();
    // The retain takes the count to 2 and autorelease gives one of these to the pool. The holder
    // drops its own on return, leaving one that lasts until the pool is cleared, so a caller
    // keeping the font must retain it.
    result->retain();
    result->autorelease();
    return result;
}

// The pointer returned is borrowed from the cache; a caller that may outlive a purgeCache must
// hold its own reference.
BitmapFont* BitmapFont::getFont(const std::string& fntFile) {
    Cache& c = cache();
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fntFile);
    if (!path.empty()) {
        auto it = c.fonts.find(path);
        if (it != c.fonts.end()) return it->second.get();
    }
    // A name that failed once gives null without touching the file again, even if the file has
    // since been put right, until purgeCache forgets it.
    if (c.failed.count(fntFile)) return nullptr;

    std::string error, text;
    BitmapFont* font = nullptr;
    if (path.empty()) error = "not found";
    else if (!files->getStringFromFile(path, text)) error = "cannot be read";
    else {
        // Pages sit beside the font: the folder of the name as given, so that the search paths
        // apply to them as they did to the font.
        size_t slash = fntFile.rfind('/');
        // "fonts/a.fnt" gives "fonts/", and a name without a slash gives an empty folder.
        std::string folder = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
        font = createFromText(text, folder, error);
    }
    if (!font) {
        c.failed.insert(fntFile);
        Log::print("Cannot use the bitmap font %s: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    // The cache's own reference is what keeps the font once the autorelease pool lets go of it.
    c.fonts.emplace(path, RefPtr<BitmapFont>(font));
    return font;
}

// Fonts nobody else has retained are destroyed here, so plain pointers from getFont must not be
// used afterwards. Failed names are tried, and if need be reported, afresh.
void BitmapFont::purgeCache() {
    Cache& c = cache();
    c.fonts.clear();
    c.failed.clear();
}

// Replaces the contents of `out` with the code points of the text. Malformed bytes are dropped
// without a substitute. For example E2 82 AC starts as 2 with two bytes to follow, becomes 0x82,
// then 0x20AC.
void BitmapFont::decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            ++i;   // a stray continuation byte or an invalid lead byte
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off by the end of the text is refused
            // without reading past it.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so a good character right after it survives: C3 41
            // loses C3 and still gives 'A'.
            ++i;
            continue;
        }
        // Overlong forms, surrogates and values past the last character are not characters.
        static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes. C1 81 decodes to 0x41, below
        // kMin[1] = 0x80, so it is refused; the 81 is then passed over as a stray byte.
        if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
}

// Null when the font has no such character; otherwise a pointer into the font's own table, valid
// only while the font lives.
const BitmapFont::Glyph* BitmapFont::getGlyph(uint32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::getKerning(uint32_t first, uint32_t second) const {
    if (m_kerning.empty()) return 0.f;
    auto it = m_kerning.find(pairKey(first, second));
    return it == m_kerning.end() ? 0.f : it->second;
}

Texture* BitmapFont::getPageTexture(size_t page) {
    if (page >= m_pages.size()) return nullptr;
    Page& p = m_pages[page];
    // While the page has no texture, each call asks the texture cache again; once it has one, the
    // font keeps it.
    if (!p.texture) p.texture = TextureCache::getInstance()->addImage(p.file);
    return p.texture.get();
}

// A cap height that was absent, zero or negative in the file is stored as 0, and the height of the
// 'H' rectangle stands in for it. A font without an 'H' then gives 0, which callers must allow for
// before dividing by it.
float BitmapFont::getCapHeight() const {
    if (m_capHeight > 0.f) return m_capHeight;
    const Glyph* h = getGlyph('H');
    return h ? h->rect.size.height : 0.f;
}

}  // namespace platform
