/*
 * Lets nodes be drawn into a texture that a child sprite then shows. Drawing goes between begin()
 * and end(), which push and pop the texture on the renderer's stack of targets; m_drawing records
 * that a push still awaits its pop. Without a renderer or a texture the object still exists with
 * its size, and the drawing calls do nothing.
 */
#include "platform/RenderTexture.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

// Clamps first, then adds a half to round to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return uint8_t(std::max(0.f, std::min(1.f, v)) * 255.f + 0.5f); }

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    return createAutoreleased(rt, rt->initWithSize(width, height));
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::print("Cannot make a render texture of %dx%d pixels", width, height);
        return false;
    }
    setContentSize(Size(float(width), float(height)));
    if (Director::getInstance()->getRenderer()) {
        m_texture = Texture::createTarget(width, height);   // logs its own failure
    } else {
        Log::print("A %dx%d render texture without a window draws nothing", width, height);
    }
    m_sprite = m_texture ? Sprite::createWithTexture(m_texture.get()) : Sprite::create();
    // Without a texture the sprite has no size of its own to take, so it is given the requested
    // one.
    if (!m_texture) m_sprite->setContentSize(Size(float(width), float(height)));
    addChild(m_sprite.get());
    return true;
}

RenderTexture::~RenderTexture() {
    // Pops a target left pushed, so the renderer does not go on with a destroyed texture.
    if (m_drawing) end();
}

Renderer* RenderTexture::getRenderer() const { return Director::getInstance()->getRenderer(); }

void RenderTexture::begin() {
    if (m_drawing) {
        Log::print("RenderTexture::begin called twice without end");
        return;
    }
    Renderer* renderer = getRenderer();
    if (!m_texture || !renderer) return;
    renderer->pushTarget(m_texture.get());
    // Set only after a real push, so end() never pops a target that this object did not push.
    m_drawing = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) { clear(Color4B(toByte(r), toByte(g), toByte(b), toByte(a))); }

void RenderTexture::clear(const Color4B& color) {
    Renderer* renderer = getRenderer();
    if (!m_texture || !renderer) return;
    if (m_drawing) {
        renderer->clear(color);
        return;
    }
    // Outside begin() and end() the texture becomes the target just for this one clear.
    renderer->pushTarget(m_texture.get());
    renderer->clear(color);
    renderer->popTarget();
}

void RenderTexture::visitNode(Node* node) {
    Renderer* renderer = getRenderer();
    if (!node || !m_drawing || !renderer) return;
    Node* parent = node->getParent();
    // Starting from the parent's world transform puts the node where it stands in the world, while
    // full opacity and white leave out the parent's fading and tint.
    AffineTransform world = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    node->visit(*renderer, world, 255, Color3B::white());
}

void RenderTexture::end() {
    if (!m_drawing) return;
    m_drawing = false;
    if (Renderer* renderer = getRenderer()) renderer->popTarget();
}

}  // namespace platform
