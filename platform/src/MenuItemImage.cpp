/*
 * Builds a menu item from picture names, looking each one up among the cached sprite frames before
 * trying Sprite::create() with the name.
 */
#include "platform/MenuItemImage.h"

#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

namespace platform {

MenuItemImage::MenuItemImage() = default;

Sprite* MenuItemImage::pictureNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    Sprite* normalPicture = pictureNamed(normal);
    // Only the normal picture is required: an empty name for the selected or disabled one gives
    // null, which is passed on to initWithImages().
    if (!normalPicture) return nullptr;
    auto* item = new MenuItemImage();
    return createAutoreleased(item, item->init() && item->initWithImages(normalPicture, pictureNamed(selected),
                                                                          pictureNamed(disabled), std::move(callback)));
}

}  // namespace platform
