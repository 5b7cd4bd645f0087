/*
 * Draws one rectangle of a texture as a quad in the node's own coordinates. Whichever way a
 * picture is chosen, it ends in setSpriteFrame, which keeps the frame, marks the quad as out of
 * date and takes over the frame's untrimmed size. The quad is rebuilt only when draw next needs
 * it; draw then transforms a copy, applies the displayed colour and opacity and passes it to the
 * renderer. A sprite without a frame draws nothing.
 */
#include "platform/Sprite.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace platform {

Sprite::Sprite() = default;

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Sprite* Sprite::create() { return createWith(new Sprite()); }

Sprite* Sprite::create(const std::string& fileName) {
    // The texture cache logs a missing or unreadable file once per name.
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        Log::print("No sprite frame is named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Sprite* s = create();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    Sprite* s = create();
    s->setSpriteFrame(SpriteFrame::create(texture, rect, Vec2(), rect.size));
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == m_frame.get()) return;
    m_frame = frame;
    m_quadDirty = true;
    // The untrimmed size is used, so frames trimmed differently from equal originals keep the same
    // size and anchor. A null frame leaves the previous size in place.
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setTexture(Texture* texture) {
    if (texture && m_frame && m_frame->getTexture() == texture && m_frame->getRect().origin.isZero() &&
        m_frame->getRect().size == texture->getContentSize())
        return;   // already the whole of it
    setSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

Texture* Sprite::getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect) {
    // Without a texture only the size is taken; the rectangle's origin is dropped.
    if (Texture* texture = getTexture()) setSpriteFrame(SpriteFrame::create(texture, rect, Vec2(), rect.size));
    else setContentSize(rect.size);
}

void Sprite::updateQuad() {
    m_quadDirty = false;
    if (!m_frame) return;
    const Rect& rect = m_frame->getRect();
    const Size& original = m_frame->getOriginalSize();
    const Vec2& offset = m_frame->getOffset();
    Texture* texture = m_frame->getTexture();
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());

    // The trimmed rectangle sits at the offset of its centre from the original centre.
    float x0 = (original.width - rect.size.width) * 0.5f + offset.x;
    // An original height of 100, a rectangle 60 high and an offset of 5 give y0 = 20 + 5 = 25 and
    // y1 = 85.
    float y0 = (original.height - rect.size.height) * 0.5f + offset.y;
    float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    // Texture coordinates are the rectangle's edges over the pixel size; a texture of size zero
    // yields 0 rather than a division by zero.
    float u0 = tw > 0.f ? rect.getMinX() / tw : 0.f, u1 = tw > 0.f ? rect.getMaxX() / tw : 0.f;
    float vTop = th > 0.f ? rect.getMinY() / th : 0.f, vBottom = th > 0.f ? rect.getMaxY() / th : 0.f;
    // Mirrors about the middle of the untrimmed size, not of the trimmed rectangle, so an
    // off-centre picture changes sides: in a width of 100, 10..50 becomes 50..90.
    if (m_flipX) {
        std::swap(u0, u1);
        float l = original.width - x1, r = original.width - x0;
        x0 = l;
        x1 = r;
    }
    if (m_flipY) {
        std::swap(vTop, vBottom);
        float b = original.height - y1, t = original.height - y0;
        y0 = b;
        y1 = t;
    }
    // The corners run bottom left, bottom right, top left, top right. The rectangle's smallest y
    // belongs to the top edge, since it counts downwards while node coordinates go up.
    m_quad[0].x = x0; m_quad[0].y = y0; m_quad[0].u = u0; m_quad[0].v = vBottom;
    m_quad[1].x = x1; m_quad[1].y = y0; m_quad[1].u = u1; m_quad[1].v = vBottom;
    m_quad[2].x = x0; m_quad[2].y = y1; m_quad[2].u = u0; m_quad[2].v = vTop;
    m_quad[3].x = x1; m_quad[3].y = y1; m_quad[3].u = u1; m_quad[3].v = vTop;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_frame || m_displayedOpacity == 0) return;
    if (m_quadDirty) updateQuad();
    // m_quad stays in local coordinates, so moving the node does not require a rebuild.
    Vertex q[4];
    transformVertices(m_quad, q, 4, {t, m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity});
    renderer.drawQuad(m_frame->getTexture(), m_blend, q);
}

}  // namespace platform
