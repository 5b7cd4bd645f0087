#pragma once
// Reads a sprite sheet: an XML property list whose `frames` dictionary maps each frame name to its
// `frame` "{{x,y},{w,h}}" (texture pixels, origin top left), `offset` "{dx,dy}" (y up), `rotated`
// (false) and `sourceSize` "{w,h}", and whose `metadata` names the `textureFileName`, relative to
// the sheet's folder. The texture comes from the texture cache.

#include <string>
#include <utility>
#include <vector>

#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"

namespace platform {

class SpriteSheet {
public:
    using Frames = std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>;

    // `path` is a packaged name (looked up through FileUtils, and so is the texture beside it) or a
    // full path. The frames come sorted by name. A sheet that cannot be read whole — missing,
    // not XML, no frames dictionary, an unreadable rectangle, a frame outside the texture, a
    // texture that cannot be loaded — gives no frames at all and one log line saying why.
    static Frames load(const std::string& path);

    // What a sheet's text says, read without its texture: the frames (sorted by name) and the
    // texture's file name. `fullPath` is where the text came from (for the default texture name).
    struct FrameLayout {
        std::string name;
        Rect rect;
        Vec2 offset;
        Size originalSize;
    };
    struct Layout {
        std::vector<FrameLayout> frames;
        std::string textureName;
    };
    static bool parse(const std::string& text, const std::string& fullPath, Layout& out, std::string& error);
    // The full path of the texture a sheet names, found beside the sheet ("" when missing).
    static std::string textureFullPath(const std::string& sheetName, const std::string& sheetFull,
                                       const std::string& textureName);
};

}  // namespace platform
