// contact-sheet: draws every frame of each sprite sheet in a grid, on a checkered ground so that
// transparency shows, with the frame's name and size under it, through the platform's own sheet
// reader, sprites and labels; one PNG per sheet.
//
//   contact-sheet [--resources DIR] [--out DIR] [--small] [SHEET.plist ...]
//
// Without sheet names it draws every sheet of the game. --small reads the half-size copies.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Director.h"
#include "platform/DrawNode.h"
#include "platform/FileUtils.h"
#include "platform/LabelBMFont.h"
#include "platform/Log.h"
#include "platform/Options.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteSheet.h"

using namespace platform;

namespace {

// Drawn when the command line names no sheet. Paths are relative to the resources, as
// SpriteSheet::load receives them.
const char* kSheets[] = {"plist/interface.plist",         "plist/creep.plist",
                         "plist/towers.plist",            "plist/explosions.plist",
                         "plist/gamescene.plist",         "plist/garage.plist",
                         "plist/mapscene.plist",          "plist/islands/island_1.plist",
                         "plist/islands/island_2.plist",  "plist/islands/island_3.plist",
                         "plist/islands/island1.plist",   "plist/islands/island2.plist",
                         "plist/islands/island3.plist"};

constexpr float kMaxCell = 200.f;     // larger frames are shown scaled down to fit
constexpr float kLabelHeight = 34.f;
constexpr float kGap = 8.f;
constexpr int kColumns = 10;

// Flattens the path so that all pictures land in one folder: "plist/islands/island_1.plist"
// becomes "islands_island_1.png". Keeping the folder in the name prevents clashes between equal
// names in different folders.
std::string outputName(const std::string& sheet) {
    std::string name = sheet;
    if (name.rfind("plist/", 0) == 0) name = name.substr(6);
    for (char& c : name)
        if (c == '/') c = '_';
    size_t dot = name.rfind(".plist");
    if (dot != std::string::npos) name = name.substr(0, dot);
    return name + ".png";
}

// Lays one solid rectangle and draws only every second tile over it in the lighter colour.
// std::min cuts the last tiles to the edge when a side is not a multiple of 10.
void checkerboard(DrawNode* d, float x, float y, float w, float h) {
    const float tile = 10.f;
    d->drawSolidRect(Vec2(x, y), Vec2(x + w, y + h), Color4F(0.42f, 0.55f, 0.30f, 1.f));
    for (float ty = 0; ty < h; ty += tile)
        for (float tx = 0; tx < w; tx += tile)
            if ((int(tx / tile) + int(ty / tile)) % 2 == 0)
                d->drawSolidRect(Vec2(x + tx, y + ty), Vec2(x + std::min(w, tx + tile), y + std::min(h, ty + tile)),
                                 Color4F(0.48f, 0.62f, 0.34f, 1.f));
}

// Draws one sheet from loading to saved picture and returns false if it has no frames or the
// picture cannot be saved. It needs the window that main opens first.
bool drawSheet(const std::string& sheet, const std::string& outPath) {
    SpriteSheet::Frames frames = SpriteSheet::load(sheet);
    if (frames.empty()) {
        Log::print("contact-sheet: %s has no frames", sheet.c_str());
        return false;
    }
    const float cell = kMaxCell;
    // A sheet of fewer than ten frames gets a narrower picture. The empty case has already
    // returned, so the division below never meets zero columns.
    const int columns = std::min<int>(kColumns, int(frames.size()));
    // Rounds up: 13 frames in 10 columns give (13 + 9) / 10 = 2 rows. The picture is then 10 * 208
    // + 8 = 2088 wide and 2 * 242 + 8 + 40 = 532 high.
    const int rows = int((frames.size() + size_t(columns) - 1) / size_t(columns));
    const float width = columns * (cell + kGap) + kGap;
    const float title = 40.f;
    const float height = rows * (cell + kLabelHeight + kGap) + kGap + title;

    Director* director = Director::getInstance();
    director->reset();
    // The director and the renderer each hold a design size. Both must get the same one, and anew
    // for each sheet, since it depends on the number of frames.
    director->setDesignResolutionSize(width, height);
    Application::getInstance()->getRenderer()->setDesignSize(Size(width, height));
    Application::getInstance()->getRenderer()->setClearColor(Color4B(40, 44, 52, 255));

    Scene* scene = Scene::create();
    DrawNode* ground = DrawNode::create();
    // One node carries the checkered ground of all cells. Its order of -1 puts it behind the
    // sprites and labels.
    scene->addChild(ground, -1);
    LabelBMFont* heading = LabelBMFont::create(sheet + "  (" + std::to_string(frames.size()) + " frames)",
                                               "fonts/4.fnt");
    heading->setAnchorPoint(Vec2(0, 0.5f));
    heading->setPosition(kGap, height - title / 2);
    scene->addChild(heading);

    for (size_t i = 0; i < frames.size(); ++i) {
        const int col = int(i) % columns, row = int(i) / columns;
        const float x = kGap + col * (cell + kGap);
        // y points up, so rows are counted down from the top edge. With the 532 high picture
        // above, row 0 starts at 484 and row 1 at 242, whose label then ends at 242 - 200 - 34 =
        // 8, the bottom gap.
        const float top = height - title - kGap - row * (cell + kLabelHeight + kGap);
        checkerboard(ground, x, top - cell, cell, cell);

        // A plain pointer into frames, which stays alive until the function returns, after the
        // scene has been drawn.
        SpriteFrame* frame = frames[i].second.get();
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        const Size size = frame->getOriginalSize();
        // The outer minimum keeps small frames at their own size; a 400x100 frame gets 0.5. The
        // maximum with 1 avoids dividing by zero for a frame without extent.
        const float fit = std::min(1.f, std::min(cell / std::max(1.f, size.width), cell / std::max(1.f, size.height)));
        sprite->setScale(fit);
        sprite->setPosition(x + cell / 2, top - cell / 2);
        scene->addChild(sprite);

        char caption[64];
        // The size shown is the frame's original one, even when the sprite is drawn smaller.
        std::snprintf(caption, sizeof(caption), "%dx%d%s", int(size.width), int(size.height), fit < 1.f ? " (scaled)" : "");
        LabelBMFont* name = LabelBMFont::create(frames[i].first + "\n" + caption, "fonts/smalltext.fnt", cell,
                                                TextAlignment::Center);
        name->setAnchorPoint(Vec2(0.5f, 1.f));
        name->setPosition(x + cell / 2, top - cell - 1);
        // A name still wider than the cell is shrunk, so it does not run into its neighbour.
        name->setScale(std::min(1.f, cell / std::max(1.f, name->getContentSize().width)));
        scene->addChild(name);
    }
    director->runWithScene(scene);
    // One step draws the scene, which must happen before the screenshot is taken. The length of
    // the step has no bearing on the layout computed here.
    director->stepFrame(1.f / 45);
    bool ok = Application::getInstance()->getRenderer()->saveScreenshot(outPath);
    director->reset();
    if (ok) std::printf("contact-sheet: %s -> %s\n", sheet.c_str(), outPath.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.headless = true;
    std::string out = "contact-sheets";
    std::vector<std::string> sheets;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option without its value fails this test, falls through to the '-' branch and is
        // reported as unknown with status 2.
        if (a == "--resources" && i + 1 < argc) options.resources = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--small") options.small = true;
        else if (a == "--help") {
            std::printf("usage: contact-sheet [--resources DIR] [--out DIR] [--small] [SHEET.plist ...]\n");
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "contact-sheet: unknown option %s\n", a.c_str());
            return 2;
        } else {
            sheets.push_back(a);
        }
    }
    // Filled only after parsing, so any named sheet replaces the whole built-in list.
    if (sheets.empty()) sheets.assign(std::begin(kSheets), std::end(kSheets));

    Application* app = Application::getInstance();
    options.dataDir = "/tmp/isle-contact-sheet";
    // Services come first, because the search path set next belongs to one of them, and drawSheet
    // needs both them and the window.
    app->setupServices(options);
    if (options.small) FileUtils::getInstance()->setSearchPaths({"low"});
    if (!app->openWindow()) return 1;
    FileUtils::createDirectories(out);
    int failures = 0;
    // A sheet that fails is counted and the others are still drawn; a single failure makes the
    // exit status 1.
    for (const std::string& sheet : sheets)
        if (!drawSheet(sheet, out + "/" + outputName(sheet))) ++failures;
    app->closeWindow();
    return failures == 0 ? 0 : 1;
}
