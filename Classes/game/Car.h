#pragma once
// A car: a fast body that bobs on its springs. It casts no shadow of its own.

#include "game/mlCreep.h"

class Car : public mlCreep {
public:
    bool init(const std::string& directory) override;
};
