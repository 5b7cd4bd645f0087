/*
 * Builds autoreleased frames that tie a texture to a rectangle, a trim offset and an untrimmed
 * size. Given only a texture, the frame covers all of it; without a texture the result is null.
 */
#include "platform/SpriteFrame.h"

namespace platform {

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return create(texture, Rect(Vec2(), size), Vec2(), size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

}  // namespace platform
