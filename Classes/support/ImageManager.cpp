/*
 * Sheet frames are registered by load_plist under their full names; sprite and createAnimation
 * look a name up there first and fall back to an image file. A sheet must therefore be loaded
 * before its frames are asked for, or the full name is tried as a file path. The two prefix forms
 * of createAnimation only build a list of names and hand it to the third, which does the lookup.
 */
#include "support/ImageManager.h"

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SpriteSheet.h"
#include "platform/TextureCache.h"

using namespace platform;

void ImageManager::load_plist(const std::string& path) {
    logfile::info("load %s", FileUtils::getInstance()->fullPathForFilename(path).c_str());
    // Our own reader, not the shared frame cache: the frames are held here only.
    SpriteSheet::Frames frames = SpriteSheet::load(path);
    for (auto& entry : frames) {
        std::string name = path + "::" + entry.first;
        logfile::info("load %s", name.c_str());
        // emplace does not overwrite: for a name already registered the earlier frame stays and
        // result.second is false.
        auto result = m_frames.emplace(name, entry.second);
        ML_ASSERT(result.second);
    }
    // The first frame's texture stands for the whole sheet. An empty sheet gets no entry, so
    // sheetTexture answers null for it.
    if (!frames.empty()) m_sheetTextures[path] = frames.front().second->getTexture();
}

SpriteFrame* ImageManager::spriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

Texture* ImageManager::sheetTexture(const std::string& path) const {
    auto it = m_sheetTextures.find(path);
    return it == m_sheetTextures.end() ? nullptr : it->second.get();
}

Sprite* ImageManager::sprite(const std::string& name) {
    Sprite* sprite = nullptr;
    if (SpriteFrame* frame = shared()->spriteFrame(name)) sprite = Sprite::createWithSpriteFrame(frame);
    else sprite = Sprite::create(name);
    ML_ASSERT(sprite);
    return sprite;
}

Sprite* ImageManager::shade(float width, float height, uint8_t opacity) {
    Sprite* shade = sprite(kPathSquare);
    shade->setAnchorPoint(Vec2(0.f, 0.f));
    // The scale multiplies the picture's own size, so width and height are design units only while
    // the square picture measures one unit.
    shade->setScale(width, height);
    shade->setColor(Color3B(0, 0, 0));
    shade->setOpacity(opacity);
    return shade;
}

Animation* ImageManager::createAnimation(const std::string& prefix, int from, int to, const std::string& postfix,
                                         float duration) {
    std::vector<std::string> names;
    const int step = from <= to ? 1 : -1;
    // The end test comes after the push, so `to` is included: 3 to 1 gives 3, 2, 1, and equal ends
    // give one frame.
    for (int n = from;; n += step) {
        names.push_back(prefix + intToStr(n) + postfix);
        if (n == to) break;
    }
    return createAnimation(names, duration);
}

Animation* ImageManager::createAnimation(const std::string& prefix, const std::vector<std::string>& middles,
                                         const std::string& postfix, float duration) {
    std::vector<std::string> names;
    names.reserve(middles.size());
    for (const std::string& m : middles) names.push_back(prefix + m + postfix);
    return createAnimation(names, duration);
}

Animation* ImageManager::createAnimation(const std::vector<std::string>& names, float duration) {
    std::vector<SpriteFrame*> frames;
    frames.reserve(names.size());
    for (const std::string& name : names) {
        SpriteFrame* frame = shared()->spriteFrame(name);
        if (!frame) {
            Texture* texture = TextureCache::getInstance()->addImage(name);
            if (texture) frame = SpriteFrame::create(texture);
        }
        if (!frame) {
            Log::print("cannot create animation. Path [%s].", name.c_str());
            return nullptr;
        }
        frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    // Each frame gets an equal share of the cycle: 0.6 over 6 frames is 0.1 each. The check above
    // keeps the divisor from being 0.
    return Animation::create(frames, duration / float(frames.size()), 1);
}
