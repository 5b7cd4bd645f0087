#pragma once
// A running scene to run actions in, shared by the action tests. Time goes forward only through
// whole frames of the director, as in the game.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace platform {
// Readable failure messages for points.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace platform

// Points equal to within eps on both axes (times that are not powers of two are not exact in floats).
inline ::testing::AssertionResult near(const platform::Vec2& got, const platform::Vec2& want, float eps = 1e-4f) {
    if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", "
                                         << want.y << ")";
}

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        scene = platform::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    // A fresh node in the running scene (held by the scene only).
    platform::Node* addNode() {
        platform::Node* node = platform::Node::create();
        scene->addChild(node);
        return node;
    }
    void frame(float dt) { director->stepFrame(dt); }
    // `count` frames of dt each.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) director->stepFrame(dt);
    }

    platform::Director* director = platform::Director::getInstance();
    platform::Scene* scene = nullptr;
    std::vector<std::string> journal;   // what the call-backs of a test did, in order
};
