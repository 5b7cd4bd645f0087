#pragma once
// A picture on screen: a sprite frame (or a whole texture) drawn over the node's content rectangle
// with the node's colour and opacity. An empty sprite draws nothing but its children. The anchor is
// the centre (0.5, 0.5) unless set otherwise.

#include <string>

#include "platform/BlendMode.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"
#include "platform/Vertex.h"

namespace platform {

class Sprite : public Node {
public:
    static Sprite* create();                                // empty
    static Sprite* create(const std::string& fileName);     // null when the file cannot be loaded
    // A frame of the process-wide frame cache; null (and a log line) when there is none of that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Replaces the picture; the content size becomes the frame's original size. Null clears it.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    void setTexture(Texture* texture);
    Texture* getTexture() const;
    // Shows only this rectangle (texture pixels, origin top left) of the current texture; without a
    // texture it only sets the content size.
    void setTextureRect(const Rect& rect);

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    // Mirrors the picture inside the content rectangle (the children are not mirrored).
    void setFlippedX(bool on) {
        m_quadDirty |= on != m_flipX;
        m_flipX = on;
    }
    void setFlippedY(bool on) {
        m_quadDirty |= on != m_flipY;
        m_flipY = on;
    }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    bool init() override;

    // The frame's corners in node space with their texture coordinates, in drawQuad's order.
    void updateQuad();

    RefPtr<SpriteFrame> m_frame;
    BlendMode m_blend = BlendMode::Normal;
    bool m_flipX = false, m_flipY = false;
    Vertex m_quad[4] = {};
    bool m_quadDirty = true;
};

}  // namespace platform
