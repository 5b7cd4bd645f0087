#pragma once
// A sprite menu item made from picture names: a name is a frame of the sprite-frame cache, or else
// an image file. An empty name means no such picture.

#include <string>

#include "platform/MenuItemSprite.h"

namespace platform {

class Sprite;

class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be made; a selected or disabled picture that cannot be
    // made is left out (the loaders log it).
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }

    // A sprite of the named frame or file; null for "" or when neither exists.
    static Sprite* pictureNamed(const std::string& name);

protected:
    MenuItemImage();
};

}  // namespace platform
