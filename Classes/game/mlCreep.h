#pragma once
// The enemy units' base: set up from the creep catalogue, started on a lane of a route, taken off
// the field when the board removes it.

#include <string>

#include "game/mlObject.h"

class mlCreep : public mlObject {
public:
    // Sets the kind up from its catalogue entry; `directory` is the prefix of its pictures.
    virtual bool init(const std::string& directory) = 0;
    // Takes the lane `lane` of the route at `routePosition` among the routes of its kind (-1: any
    // route) and starts walking it.
    virtual void start(RouteSubType lane, int routePosition) = 0;
    // Takes the creep's visible parts off the field when it leaves play.
    virtual void onRemoveFromParent() = 0;
};
