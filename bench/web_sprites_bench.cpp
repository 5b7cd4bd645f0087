// The sprite scene of the browser's renderer comparison (bench/web.sh): 3,000 units from the
// game's creep sheet, each a creep picture and a health-bar quad, moving and turning every frame,
// drawn by our renderer into the page's canvas. bench/web/phaser_sprites.js draws the same scene
// (the same frames, numbers and motion, see SpriteScene below) with the peer renderer.
//
// Prints "figure web_sprites_ours_frame VALUE ms": the mean time of a frame over kFrames frames
// stepped back to back, the last frame's pixels read back so that the time includes the drawing.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Window.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"

using namespace platform;

namespace {

// Keep in step with bench/web/phaser_sprites.js.
constexpr int kUnits = 3000;
constexpr int kWarmFrames = 20;
constexpr int kFrames = 120;
const char* const kSheet = "plist/creep.plist";
const char* const kFrameNames[] = {"beret/move1.png", "car0/1.png",  "tank/1.png",   "rotorplane0/1.png",
                                   "plane/1.png",     "infantry/move1.png", "marine/move1.png", "car1/1.png",
                                   "tank1/1.png",     "car2/1.png"};
const char* const kBar = "square.png";
constexpr float kBarWidth = 30.f, kBarHeight = 4.f, kBarAbove = 26.f;

// The scene's numbers: a small generator both renderers share, so that both draw the same units.
struct Lcg {
    uint32_t state = 7;
    float next() {   // [0, 1)
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.f;
    }
};

struct Unit {
    float cx, cy, radius, speed, phase, spin;
    Sprite* body;
    Sprite* bar;
};

// Where unit `u` is at frame `frame`: circling its centre, turning as it goes.
void place(Unit& u, int frame) {
    const float t = float(frame) / 45.f;
    const float a = u.phase + u.speed * t;
    const float x = u.cx + u.radius * std::cos(a), y = u.cy + u.radius * std::sin(a);
    u.body->setPosition(x, y);
    u.body->setRotation(std::fmod(u.spin * t * 57.29578f, 360.f));
    u.bar->setPosition(x, y + kBarAbove);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "web_sprites_bench: %s\n", error.c_str());
        return 2;
    }
    options.headless = true;
    Application* app = Application::getInstance();
    app->setupServices(options);
    if (!app->openWindow()) {
        std::fprintf(stderr, "web_sprites_bench: cannot open the canvas\n");
        return 1;
    }
    DesignScale = 1.f;
    ImageManager* images = ImageManager::shared();
    images->load_plist(kSheet);
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    Lcg random;
    std::vector<Unit> units(kUnits);
    const std::string prefix = std::string(kSheet) + "::";
    constexpr int kKinds = int(sizeof(kFrameNames) / sizeof(kFrameNames[0]));
    for (int i = 0; i < kUnits; ++i) {
        Unit& u = units[size_t(i)];
        u.cx = 60.f + random.next() * 1246.f;
        u.cy = 60.f + random.next() * 648.f;
        u.radius = 20.f + random.next() * 80.f;
        u.speed = 0.5f + random.next() * 2.f;
        u.phase = random.next() * 6.2831853f;
        u.spin = random.next() * 2.f - 1.f;
        u.body = Sprite::createWithSpriteFrame(images->spriteFrame(prefix + kFrameNames[i % kKinds]));
        u.bar = Sprite::createWithSpriteFrame(images->spriteFrame(prefix + kBar));
        if (!u.body || !u.bar) {
            std::fprintf(stderr, "web_sprites_bench: a frame of %s is missing\n", kSheet);
            return 1;
        }
        u.bar->setScaleX(kBarWidth / u.bar->getContentSize().width);
        u.bar->setScaleY(kBarHeight / u.bar->getContentSize().height);
        u.bar->setColor(Color3B(60, 220, 60));
        scene->addChild(u.body);
        scene->addChild(u.bar);
    }
    AutoreleasePool::getInstance()->clear();

    director->setDrawEnabled(true);
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    int frame = 0;
    auto step = [&] {
        for (Unit& u : units) place(u, frame);
        director->stepFrame(1.f / 45);
        ++frame;
    };
    for (int i = 0; i < kWarmFrames; ++i) step();
    app->getRenderer()->readPixels(pixels, w, h);

    const double begin = Window::now();
    for (int i = 0; i < kFrames; ++i) step();
    app->getRenderer()->readPixels(pixels, w, h);
    const double seconds = (Window::now() - begin) / kFrames;

    std::printf("figure web_sprites_ours_frame %.3f ms (%d units, %dx%d canvas)\n", seconds * 1e3, kUnits, w, h);
    std::fflush(stdout);
    director->reset();
    app->closeWindow();
    return 0;
}
