#pragma once
// A full-screen node that groups the pieces of a screen; its content size is the design size and its
// anchor is ignored (it sits at its position by its lower-left corner).

#include "platform/Node.h"

namespace platform {

class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
    bool init() override;
};

}  // namespace platform
