#pragma once
// A rectangle of a texture drawn as one picture. Sheets trim transparent borders: the frame keeps
// the picture's original size and the offset of the trimmed rectangle's centre from the original
// centre (y up), so a sprite of the frame has the original size and draws the trimmed part in place.

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/RefPtr.h"
#include "platform/Texture.h"

namespace platform {

class SpriteFrame : public Ref {
public:
    // The whole texture. Null for a null texture; both return autoreleased frames.
    static SpriteFrame* create(Texture* texture);
    // `rect` in texture pixels, origin top left.
    static SpriteFrame* create(Texture* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace platform
