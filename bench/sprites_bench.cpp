// Sprites through the scene graph against the same quads sent straight to SDL.
//
// 10,000 sprites of one texture (four sub-rectangles of it) drawn by Director::drawScene on the
// off-screen window, and the same 10,000 quads, built once, drawn by a bare loop of
// SDL_RenderGeometry on the same renderer. Each frame of either side clears, draws, reads one pixel
// back (so that the frame's drawing is finished, not only queued) and presents. Prints
//   ratio sprites_10000_vs_direct VALUE
// = scene-graph time per frame / direct time per frame (medians over the repetitions).

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "../platform/backend/sdl/SdlContext.h"
#include "platform/Application.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture.h"

using namespace platform;

namespace {

constexpr int kSprites = 10000;
constexpr int kSide = 32;          // texels of each sub-picture
const char* const kSceneName = "sprites_10000_scene_graph";
const char* const kDirectName = "sprites_10000_direct";

struct World {
    Scene* scene = nullptr;
    Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;   // the direct side's prebuilt quads, window pixels
    std::vector<int> indices;
    bool ready = false;
};
World g_world;

SDL_Renderer* sdlRenderer() { return Application::getInstance()->getRenderer()->impl()->renderer; }

// Waits for the frame's drawing by reading one pixel of it.
void finishDrawing(SDL_Renderer* r) {
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

bool setUp() {
    if (g_world.ready) return true;
    Options options;
    options.headless = true;
    options.dataDir = "/tmp/isle-bench-" + std::to_string(::getpid());
    Application* app = Application::getInstance();
    app->setupServices(options);
    if (!app->openWindow()) return false;
    Director* director = Director::getInstance();

    // A 64 × 64 texture of four coloured, half-transparent-edged squares.
    std::vector<unsigned char> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = &px[(y * 64 + x) * 4];
            int q = (y / kSide) * 2 + x / kSide;
            p[0] = q & 1 ? 230 : 40;
            p[1] = q & 2 ? 200 : 60;
            p[2] = 120;
            p[3] = (x % kSide == 0 || y % kSide == 0) ? 128 : 255;
        }
    g_world.texture = Texture::createFromPixels(px.data(), 64, 64);
    g_world.texture->retain();
    g_world.scene = Scene::create();
    g_world.scene->retain();
    director->runWithScene(g_world.scene);

    std::srand(7);
    const Size design = director->getWinSize();
    for (int i = 0; i < kSprites; ++i) {
        int q = i % 4;
        Rect rect(float((q % 2) * kSide), float((q / 2) * kSide), float(kSide), float(kSide));
        Sprite* s = Sprite::createWithSpriteFrame(SpriteFrame::create(g_world.texture, rect, Vec2(), rect.size));
        s->setPosition(float(std::rand() % int(design.width)), float(std::rand() % int(design.height)));
        s->setRotation(float(std::rand() % 360));
        s->setScale(0.75f + float(std::rand() % 50) / 100.f);
        g_world.scene->addChild(s);
    }

    // The same quads for the direct loop: corners, colours and texture coordinates as the sprites
    // draw them, mapped to window pixels once.
    Renderer* renderer = app->getRenderer();
    const Rect v = renderer->getViewport();
    const float scale = v.size.width / design.width;
    for (Node* n : g_world.scene->getChildren()) {
        Sprite* s = static_cast<Sprite*>(n);
        AffineTransform t = s->getNodeToWorldTransform();
        const Rect& r = s->getSpriteFrame()->getRect();
        const float u0 = r.getMinX() / 64.f, u1 = r.getMaxX() / 64.f, v0 = r.getMinY() / 64.f, v1 = r.getMaxY() / 64.f;
        const Vec2 corners[4] = {{0, 0}, {r.size.width, 0}, {0, r.size.height}, {r.size.width, r.size.height}};
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        int base = int(g_world.vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 p = t.apply(corners[k]);
            SDL_Vertex out;
            out.position.x = v.origin.x + p.x * scale;
            out.position.y = v.origin.y + (design.height - p.y) * scale;
            out.color = SDL_Color{255, 255, 255, 255};
            out.tex_coord.x = uv[k][0];
            out.tex_coord.y = uv[k][1];
            g_world.vertices.push_back(out);
        }
        for (int k : {0, 1, 2, 2, 1, 3}) g_world.indices.push_back(base + k);
    }
    AutoreleasePool::getInstance()->clear();   // the scene holds what it needs
    g_world.ready = true;
    return true;
}

void SceneGraph(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no window");
        return;
    }
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    SDL_Renderer* r = sdlRenderer();
    for (auto _ : state) {
        renderer->beginFrame();
        g_world.scene->visit(*renderer, AffineTransform::identity(), 255, Color3B::white());
        renderer->flush();
        finishDrawing(r);
        renderer->endFrame();
    }
    state.counters["batches"] = renderer->getBatchCount();
}

void Direct(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no window");
        return;
    }
    SDL_Renderer* r = sdlRenderer();
    SDL_Texture* tex = g_world.texture->impl()->texture;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, tex, g_world.vertices.data(), int(g_world.vertices.size()), g_world.indices.data(),
                           int(g_world.indices.size()));
        finishDrawing(r);
        SDL_RenderPresent(r);
    }
}

}  // namespace

// Interleaved repetitions, so that both sides see the same machine load.
BENCHMARK(Direct)->Name(kDirectName)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.3);
BENCHMARK(SceneGraph)->Name(kSceneName)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_world.ready) {
        Director::getInstance()->reset();
        g_world.scene->release();
        g_world.texture->release();
        Application::getInstance()->closeWindow();
    }
    const double scene = reporter.secondsPerIteration(kSceneName);
    const double direct = reporter.secondsPerIteration(kDirectName);
    const double ratio = scene >= 0.0 && direct > 0.0 ? scene / direct : -1.0;
    if (ratio > 0.0) std::printf("ratio sprites_10000_vs_direct %.3f\n", ratio);
    std::fflush(stdout);
    return 0;
}
