#pragma once
// A picture on screen: a sprite frame (or a whole texture) drawn over the node's content rectangle
// with the node's colour and opacity. An empty sprite draws nothing but its children.

#include <string>

#include "platform/BlendMode.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"

namespace platform {

class Sprite : public Node {
public:
    static Sprite* create();                                // empty
    static Sprite* create(const std::string& fileName);     // null when the file cannot be loaded
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Replaces the picture; the content size becomes the frame's original size. Null clears it.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    void setTexture(Texture* texture);
    Texture* getTexture() const;
    // Shows only this rectangle (texture pixels, origin top left) of the current texture.
    void setTextureRect(const Rect& rect);

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    void setFlippedX(bool on) { m_flipX = on; }
    void setFlippedY(bool on) { m_flipY = on; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    bool init() override;

    RefPtr<SpriteFrame> m_frame;
    BlendMode m_blend = BlendMode::Normal;
    bool m_flipX = false, m_flipY = false;
};

}  // namespace platform
