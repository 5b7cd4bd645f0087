#pragma once
// The plane: the fastest unit, with a blurred propeller and a shadow far below.

#include "game/mlCreep.h"

class PlaneCreep : public mlCreep {
public:
    bool init(const std::string& directory) override;
};
