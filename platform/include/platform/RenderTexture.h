#pragma once
// A node that owns a texture to draw into, shown by its sprite (a child, at the node's origin with
// the centre anchor, smooth filtering). Between begin() and end() every draw goes into the texture
// instead of the screen: design point (x, y) lands on texture pixel (x, height − y), so the sprite
// shows the drawing upright. What is drawn stays until cleared, and later drawing adds to it.
// Drawing in works at any time, also outside the frame's draw and while the director's drawing is
// off (headless runs).

#include <cstdint>

#include "platform/Color.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace platform {

class Renderer;

class RenderTexture : public Node {
public:
    // A transparent texture of width × height pixels. Without a window (model tests) the node is
    // made all the same, with one log line: its sprite is empty and drawing into it does nothing.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    // Starts drawing into the texture (until end()).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Fills the whole texture with a colour (0..1 channels, or bytes); also outside begin/end.
    void clear(float r, float g, float b, float a);
    void clear(const Color4B& color);
    // Draws `node` into the texture where it lies on screen: with its parent's world transform (a
    // node without a parent with its own transform only); the ancestors' opacity and colour are not
    // applied. Only between begin() and end().
    void visitNode(Node* node);
    void end();
    bool isDrawing() const { return m_drawing; }

    // The renderer to hand to `visit` between begin() and end(); null without a window.
    Renderer* getRenderer() const;
    Sprite* getSprite() const { return m_sprite.get(); }
    Texture* getTexture() const { return m_texture.get(); }

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    bool m_drawing = false;
};

}  // namespace platform
