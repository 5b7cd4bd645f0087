/*
 * Keeps sprite frames by name in one shared map, filled from whole sheets or one frame at a time,
 * and remembers which sheets were added.
 */
#include "platform/SpriteFrameCache.h"

#include "platform/SpriteSheet.h"

namespace platform {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    if (m_sheets.count(sheet)) return true;
    SpriteSheet::Frames frames = SpriteSheet::load(sheet);
    // A failed sheet is not remembered, so a later call tries it again.
    if (frames.empty()) return false;
    // A frame replaces an earlier one of the same name.
    for (auto& f : frames) m_frames[f.first] = f.second;
    m_sheets.insert(sheet);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = frame;
    else m_frames.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    // Must be cleared along with the frames, or adding a sheet again would report success without
    // restoring them.
    m_sheets.clear();
}

}  // namespace platform
