#pragma once
// One name for every picture: "<sheet path>::<frame name>" for a frame of a loaded sheet, anything
// else an image file. Sheets are loaded once and their frames kept for the life of the process.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrame.h"
#include "support/support.h"

class ImageManager : public mlSinglton<ImageManager> {
public:
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    // Registers every frame of the sheet under "<path>::<frame>". Loading a sheet twice, or two
    // sheets with the same full name, fails the check "result.second".
    void load_plist(const std::string& path);
    // The registered frame, or null.
    platform::SpriteFrame* spriteFrame(const std::string& name) const;
    // The texture of a loaded sheet, or null.
    platform::Texture* sheetTexture(const std::string& path) const;

    // A new sprite of the registered frame, else of the image file; neither fails the check "sprite".
    static platform::Sprite* sprite(const std::string& name);
    // A black rectangle of width × height design units from its lower-left corner, at `opacity`
    // (0 for one that fades in later): what darkens the screen under a card or a window.
    static platform::Sprite* shade(float width, float height, uint8_t opacity);

    // Frames prefix + N + postfix for N from `from` to `to` (counting down when from > to).
    static platform::Animation* createAnimation(const std::string& prefix, int from, int to,
                                                const std::string& postfix, float duration);
    // Frames prefix + m + postfix for each middle part m.
    static platform::Animation* createAnimation(const std::string& prefix, const std::vector<std::string>& middles,
                                                const std::string& postfix, float duration);
    // The named pictures in order, `duration` for one cycle; null (and a log line) when one is missing.
    static platform::Animation* createAnimation(const std::vector<std::string>& names, float duration);

private:
    friend class mlSinglton<ImageManager>;
    ImageManager() = default;

    std::map<std::string, platform::RefPtr<platform::SpriteFrame>> m_frames;
    std::map<std::string, platform::RefPtr<platform::Texture>> m_sheetTextures;
};
