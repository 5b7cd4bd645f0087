// The battle frame with 300 creeps and 40 towers in the browser: the scene of the desktop's
// battle_frame_300_creeps_40_towers, drawn into the page's canvas with its WebGL. Built by the web
// build (bench.html beside the game's page; bench/web.sh runs it); prints "ratio
// web_battle_frame_300_creeps_40_towers VALUE", the mean frame time over the 1/45 s budget, and the same frames' time without drawing. The
// frames are stepped back to back and the last one's pixels are read, so the time includes the
// browser's drawing of every frame.

#include <cstdio>
#include <string>
#include <vector>

#include "BattleScenes.h"
#include "game/GameBoard.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "scenes/GameGS.h"
#include "scenes/MainGS.h"
#include "support/DesignScale.h"

using namespace platform;

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "web_battle_bench: %s\n", error.c_str());
        return 2;
    }
    options.headless = true;
    options.seed = 1;
    options.seedGiven = true;
    Application* app = Application::getInstance();
    app->setupServices(options);
    if (!app->openWindow()) {
        std::fprintf(stderr, "web_battle_bench: cannot open the canvas\n");
        return 1;
    }
    Audio::getInstance()->open();
    DesignScale = 1.f;
    MainGS::loadSheets();

    Director* director = Director::getInstance();
    constexpr int kCreeps = 300, kTowers = 40;
    GameGS* battle = BattleScenes::battleWithCreeps(kCreeps);
    BattleScenes::addTowers(battle, kTowers);
    const int towers = int(battle->getGameBoard()->getTowers().size());
    director->setDrawEnabled(true);
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    for (int i = 0; i < 10; ++i) director->stepFrame(BattleScenes::kFrame);
    app->getRenderer()->readPixels(pixels, w, h);

    constexpr int kFrames = 150;
    const double begin = Window::now();
    for (int i = 0; i < kFrames; ++i) director->stepFrame(BattleScenes::kFrame);
    app->getRenderer()->readPixels(pixels, w, h);
    const double seconds = (Window::now() - begin) / kFrames;

    // The same frames without the drawing: the game's own share.
    director->setDrawEnabled(false);
    const double updateBegin = Window::now();
    for (int i = 0; i < kFrames; ++i) director->stepFrame(BattleScenes::kFrame);
    const double update = (Window::now() - updateBegin) / kFrames;

    const size_t creeps = battle->getGameBoard()->getCreeps().size();
    std::printf("figure web_battle_frame_300_creeps_40_towers %.2f ms (%zu creeps, %d towers)\n", seconds * 1e3,
                creeps, towers);
    std::printf("ratio web_battle_frame_300_creeps_40_towers %.3f\n", seconds / BattleScenes::kFrame);
    std::printf("figure web_battle_update_300_creeps_40_towers %.2f ms\n", update * 1e3);
    std::printf("figure web_battle_canvas_pixels %d px (%d x %d)\n", w * h, w, h);
    std::fflush(stdout);
    const bool ok = creeps == size_t(kCreeps) && towers >= kTowers;
    director->reset();
    Audio::getInstance()->close();
    app->closeWindow();
    return ok ? 0 : 1;
}
