#pragma once
// The projectiles' base, as the board sees it: a unit flying at one creep, taken off the field
// when the board removes it.

#include "game/mlObject.h"

class mlCreep;

class mlBullet : public mlObject {
public:
    virtual mlCreep* getTarget() const = 0;
    virtual void setTarget(mlCreep* target) = 0;
    virtual void onRemoveFromParent() = 0;
};
