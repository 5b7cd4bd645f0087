#pragma once
// The towers' base, as the board sees it: a unit that aims at one creep at a time.

#include "game/mlObject.h"

class mlCreep;

class mlTower : public mlObject {
public:
    virtual mlCreep* getTarget() const = 0;
    virtual void setTarget(mlCreep* target) = 0;
};
