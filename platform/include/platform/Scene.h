#pragma once
// The root of a displayed tree; the director runs one scene at a time and keeps a stack of them.

#include "platform/Node.h"

namespace platform {

class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
    bool init() override;
};

}  // namespace platform
