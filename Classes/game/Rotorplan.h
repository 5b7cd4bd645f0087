#pragma once
// A helicopter: a body with a spinning rotor and the rotor's glow, flying the fly routes with its
// shadow far below.

#include "game/mlCreep.h"

class Rotorplan : public mlCreep {
public:
    bool init(const std::string& directory) override;
};
