/*
 * Turns a sprite sheet, an XML property list of frame rectangles, into named sprite frames on a
 * loaded texture. load resolves and reads the file, parse turns its text into a Layout without
 * touching textures, and textureFullPath finds the picture. load then checks each rectangle
 * against the real texture size before making its frame. A failure at any of these steps rejects
 * the whole sheet: the reason is logged and an empty list is returned.
 */
#include "platform/SpriteSheet.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/TextureCache.h"

namespace platform {

namespace {

// One frame as read from the sheet. sourceSize counts only when hasSourceSize is set; otherwise
// parse uses the rectangle's size, meaning an untrimmed frame.
struct FrameRecord {
    Rect rect;
    Vec2 offset;
    Size sourceSize;
    bool hasSourceSize = false;
};

// The value element that follows <key>name</key> in a property-list dictionary, or an empty node.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    // Keys and values are siblings in a property list, so a value is found by its place after the
    // key and not by nesting.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), "key") == 0 &&
            std::strcmp(n.child_value(), name) == 0) {
            // Steps over comments or text between the key and its value.
            pugi::xml_node v = n.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            return v;
        }
    }
    return pugi::xml_node();
}

// Lets the strict patterns below accept any spacing: "{ {1, 2}, {3, 4} }" becomes "{{1,2},{3,4}}".
std::string withoutSpaces(const char* s) {
    std::string out;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') out += *s;
    return out;
}

// "{{x,y},{w,h}}"
bool parseRect(const char* text, Rect& out) {
    std::string s = withoutSpaces(text);
    float x, y, w, h;
    int used = -1;
    // %n is not counted in the result and is stored only once the closing braces have matched.
    // "{{1,2},{3,4}" therefore reads four numbers but leaves used at -1, and trailing text makes
    // used smaller than the size.
    if (std::sscanf(s.c_str(), "{{%f,%f},{%f,%f}}%n", &x, &y, &w, &h, &used) != 4 || used != int(s.size())) return false;
    // The form !(w >= 0) refuses NaN as well as negative sizes, which w < 0 would not.
    if (!std::isfinite(x) || !std::isfinite(y) || !(w >= 0.f) || !(h >= 0.f) || !std::isfinite(w) || !std::isfinite(h))
        return false;
    out = Rect(x, y, w, h);
    return true;
}

// "{a,b}"
bool parsePair(const char* text, float& a, float& b) {
    std::string s = withoutSpaces(text);
    int used = -1;
    // Negative numbers pass, as offsets need them; the caller checks the sign for sizes.
    return std::sscanf(s.c_str(), "{%f,%f}%n", &a, &b, &used) == 2 && used == int(s.size()) && std::isfinite(a) &&
           std::isfinite(b);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/hero.plist" gives "ui/",
    // and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads the frames dictionary; on failure `error` says what is wrong.
bool readFrames(const pugi::xml_node& frames, std::map<std::string, FrameRecord>& out, std::string& error) {
    for (pugi::xml_node k = frames.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (std::strcmp(k.name(), "key") != 0) {
            error = std::string("<") + k.name() + "> where a frame name was expected";
            return false;
        }
        std::string name = k.child_value();
        pugi::xml_node d = k.next_sibling();
        while (d && d.type() != pugi::node_element) d = d.next_sibling();
        if (!d || std::strcmp(d.name(), "dict") != 0) {
            error = "frame \"" + name + "\" has no dictionary";
            return false;
        }
        // Moves the loop onto the dictionary, so that its next step looks for the following key.
        k = d;
        FrameRecord f;
        pugi::xml_node rect = dictValue(d, "frame");
        if (!rect) {
            error = "frame \"" + name + "\" has no rectangle";
            return false;
        }
        if (!parseRect(rect.child_value(), f.rect)) {
            error = "frame \"" + name + "\" has an unreadable rectangle \"" + rect.child_value() + "\"";
            return false;
        }
        if (pugi::xml_node offset = dictValue(d, "offset")) {
            if (!parsePair(offset.child_value(), f.offset.x, f.offset.y)) {
                error = "frame \"" + name + "\" has an unreadable offset \"" + offset.child_value() + "\"";
                return false;
            }
        }
        if (pugi::xml_node rotated = dictValue(d, "rotated")) {
            // A property-list boolean is an element, <true/> or <false/>, so its value is the
            // element's name.
            if (std::strcmp(rotated.name(), "true") == 0) {
                error = "frame \"" + name + "\" is rotated, which is not supported";
                return false;
            }
        }
        if (pugi::xml_node source = dictValue(d, "sourceSize")) {
            if (!parsePair(source.child_value(), f.sourceSize.width, f.sourceSize.height) ||
                f.sourceSize.width < 0.f || f.sourceSize.height < 0.f) {
                error = "frame \"" + name + "\" has an unreadable source size \"" + source.child_value() + "\"";
                return false;
            }
            f.hasSourceSize = true;
        }
        // emplace refuses a name that is already there, so a duplicate rejects the sheet instead
        // of one frame silently hiding the other.
        if (!out.emplace(name, f).second) {
            error = "frame \"" + name + "\" is listed twice";
            return false;
        }
    }
    return true;
}

// The texture named by the sheet: beside the sheet, looked up like the sheet itself so that the
// search paths (the half-size folder) apply to both.
}  // namespace

// An absolute texture name is looked up as it stands. Otherwise the folder of the sheet's name as
// given is tried first: sheet "ui/hero.plist" with texture "hero.png" asks for "ui/hero.png". The
// folder of the sheet's resolved path is the fallback, and the only choice when the sheet's name
// is absolute. An empty result means not found.
std::string SpriteSheet::textureFullPath(const std::string& sheetName, const std::string& sheetFull, const std::string& textureName) {
    FileUtils* files = FileUtils::getInstance();
    if (FileUtils::isAbsolutePath(textureName)) return files->fullPathForFilename(textureName);
    std::string found;
    if (!FileUtils::isAbsolutePath(sheetName)) found = files->fullPathForFilename(folderOf(sheetName) + textureName);
    if (found.empty()) found = files->fullPathForFilename(folderOf(sheetFull) + textureName);
    return found;
}

bool SpriteSheet::parse(const std::string& text, const std::string& fullPath, Layout& out, std::string& error) {
    out = Layout();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not a valid XML file (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        error = "not a property list (no <plist><dict>)";
        return false;
    }
    pugi::xml_node framesDict = dictValue(root, "frames");
    if (!framesDict || std::strcmp(framesDict.name(), "dict") != 0) {
        error = "no frames dictionary";
        return false;
    }
    std::map<std::string, FrameRecord> records;
    if (!readFrames(framesDict, records, error)) return false;
    // The map yields the frames sorted by name, not in file order.
    for (const auto& entry : records) {
        const FrameRecord& f = entry.second;
        out.frames.push_back({entry.first, f.rect, f.offset, f.hasSourceSize ? f.sourceSize : f.rect.size});
    }

    // pugixml returns empty text for a missing node, so an absent texture name needs no check of
    // its own and falls to the default below.
    if (pugi::xml_node meta = dictValue(root, "metadata")) out.textureName = dictValue(meta, "textureFileName").child_value();
    if (out.textureName.empty()) {
        // No name given: the picture of the same name as the sheet.
        std::string base = fullPath.substr(folderOf(fullPath).size());
        size_t dot = base.rfind('.');
        out.textureName = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    return true;
}

SpriteSheet::Frames SpriteSheet::load(const std::string& path) {
    Frames result;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    auto fail = [&](const std::string& what) {
        // The resolved path is logged only when it adds something to the name that was asked for.
        if (full.empty() || full == path) Log::print("Cannot read the sprite sheet %s: %s", path.c_str(), what.c_str());
        else Log::print("Cannot read the sprite sheet %s (%s): %s", path.c_str(), full.c_str(), what.c_str());
        return Frames();
    };
    if (full.empty()) return fail("no such file");
    std::string text;
    if (!FileUtils::getInstance()->getStringFromFile(full, text)) return fail("the file cannot be read");

    Layout layout;
    std::string error;
    if (!parse(text, full, layout, error)) return fail(error);
    const std::string& textureName = layout.textureName;
    std::string texturePath = textureFullPath(path, full, textureName);
    if (texturePath.empty()) return fail("its texture " + textureName + " is missing");
    // Checked before the texture is requested, so that the log names the real cause.
    if (!Director::getInstance()->getRenderer()) return fail("its texture " + textureName + " cannot be made: no window is open");
    Texture* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return fail("its texture " + texturePath + " cannot be loaded");

    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    result.reserve(layout.frames.size());
    for (const FrameLayout& f : layout.frames) {
        // Touching the edge is allowed, crossing it is not: in a texture 256 wide, a frame of
        // width 64 fits at x = 192 but not at 200. Returning here also drops the frames collected
        // so far.
        if (f.rect.getMinX() < 0.f || f.rect.getMinY() < 0.f || f.rect.getMaxX() > tw || f.rect.getMaxY() > th) {
            char what[160];
            // Only the fixed part goes through the buffer; the name, of any length, is joined as a
            // string.
            std::snprintf(what, sizeof what, "\" lies outside its %dx%d texture", int(tw), int(th));
            return fail("frame \"" + f.name + what);
        }
        result.emplace_back(f.name, RefPtr<SpriteFrame>(SpriteFrame::create(texture, f.rect, f.offset, f.originalSize)));
    }
    return result;
}

}  // namespace platform
