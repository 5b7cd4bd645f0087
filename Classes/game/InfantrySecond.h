#pragma once
// A foot soldier: a walking figure with a shadow. Also the companion an infantry leader brings,
// and the marines and berets.

#include "game/mlCreep.h"

class InfantrySecond : public mlCreep {
public:
    bool init(const std::string& directory) override;
};
