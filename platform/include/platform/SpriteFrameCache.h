#pragma once
// The process-wide table of sprite frames by name, filled from sprite sheets.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"

namespace platform {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet (see SpriteSheet) under its own name; a frame of the same name
    // from an earlier sheet is replaced. A sheet already added is not read again. False when the
    // sheet gave no frames.
    bool addSpriteFramesWithFile(const std::string& sheet);
    bool isSpriteFramesWithFileLoaded(const std::string& sheet) const { return m_sheets.count(sheet) > 0; }
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Forgets every frame and sheet.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_set<std::string> m_sheets;
};

}  // namespace platform
