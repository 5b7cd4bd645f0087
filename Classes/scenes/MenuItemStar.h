#pragma once
// One level marker on an island: a burning fire while the level has no stars, the star picture of
// its best rating once it has. A locked marker shows its disabled picture, a grey, still fire
// without sparks that cannot be tapped. The item's tag is its level index.

#include "platform/MenuItemSprite.h"

namespace platform {
class Sprite;
}

class MenuItemStar : public platform::MenuItemSprite {
public:
    // Action tags: the press and release scaling, the fire's frame animation.
    static constexpr int kPressActionTag = 2;
    static constexpr int kFireActionTag = 3;

    // Normal and disabled pictures are two fires; there is no selected picture.
    static MenuItemStar* create(Callback callback);

    // A fire picture running its frames for ever, its first frame already shown.
    static platform::Sprite* createFireAnimation();
    // Adds a small particle fire to the picture, near its middle.
    static void addFireParticles(platform::Node* image);

    // 0: the normal picture burns; 1 to 3: it shows the star picture of that rating.
    void setStarsCount(int count);
    int getStarsCount() const { return m_stars; }
    // The veteran badge (a gold chevron on a red shield, above the picture's right edge): the level
    // has been won at veteran.
    void setVeteran(bool veteran);
    bool isVeteran() const { return m_veteran != nullptr; }
    platform::Node* getVeteranBadge() const { return m_veteran; }

    void selected() override;
    void unselected() override;

protected:
    MenuItemStar() = default;

private:
    void scaleNormalImage(float scale);

    int m_stars = 0;
    platform::Node* m_veteran = nullptr;   // child while shown
};
