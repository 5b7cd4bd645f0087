// Isle Defence: command line and start of the run.

#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "BattleRun.h"
#include "LevelInfo.h"
#include "platform/Application.h"
#include "platform/Options.h"
#include "scenes/TutorialManager.h"
#include "support/Language.h"

#ifndef ISLE_VERSION
// Applies when the build does not define the version itself.
#define ISLE_VERSION "0.2.0"
#endif

namespace {

void printHelp() {
    std::printf("Usage: isledefence [options]\n\nOptions:\n%s", platform::Options::helpText().c_str());
    std::printf("  --level-info N|FILE  read level file N (ini/maps/mapN.xml) or FILE as the battle does and\n"
                "                       print it as one JSON object: numbers, routes, places, waves, log\n");
    std::printf("  --lang ID            show the texts in language ID (en, ru, de, es, fr, pt) instead of the\n"
                "                       chosen or the device's language\n");
    std::printf("%s", BattleRun::helpText());
    std::printf("\nEach option may be given once: a run with an option given twice is refused (exit status 2).\n");
}

}  // namespace

// Works by elimination: each step takes its own options out of options.rest, and whatever is left
// at the end is unknown. Errors in the command line go to stderr with exit status 2, while help
// and version end with 0.
int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    if (!platform::Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "isledefence: %s (see --help)\n", error.c_str());
        return 2;
    }
    // Help and version are answered before options.rest is looked at, so a wrong option left in
    // there does not keep them from printing.
    if (options.help) {
        printHelp();
        return 0;
    }
    if (options.version) {
        std::printf("isledefence %s\n", ISLE_VERSION);
        return 0;
    }

    // Has to come before the two loops below: they stop at the first match, so a repeated option
    // would stay in the list and be reported as unknown instead of as given twice.
    for (const char* name : {"--level-info", "--lang"})
        if (!platform::Options::takeOnce(options.rest, name, error)) {
            std::fprintf(stderr, "isledefence: %s (see --help)\n", error.c_str());
            return 2;
        }
    std::string levelInfo;
    bool levelInfoGiven = false;
    for (size_t i = 0; i < options.rest.size(); ++i) {
        if (options.rest[i] != "--level-info") continue;
        if (i + 1 >= options.rest.size() || options.rest[i + 1].empty()) {
            std::fprintf(stderr, "isledefence: --level-info needs a level number or a file (see --help)\n");
            return 2;
        }
        levelInfo = options.rest[i + 1];
        levelInfoGiven = true;
        // Removes the option together with its value: {"--level-info", "7", "--lang", "de"} leaves
        // {"--lang", "de"}. The indices have shifted after that, so the loop ends at once.
        options.rest.erase(options.rest.begin() + static_cast<long>(i), options.rest.begin() + static_cast<long>(i) + 2);
        break;
    }

    for (size_t i = 0; i < options.rest.size(); ++i) {
        if (options.rest[i] != "--lang") continue;
        if (i + 1 >= options.rest.size() || options.rest[i + 1].empty()) {
            std::fprintf(stderr, "isledefence: --lang needs a language id (see --help)\n");
            return 2;
        }
        // Stands in for the device's language (and the player's stored choice) before any text is
        // looked up; a language the game does not have gets English, and the player is told so.
        std::string code = options.rest[i + 1];
        Language::setDeviceLanguage(code);
        options.rest.erase(options.rest.begin() + static_cast<long>(i), options.rest.begin() + static_cast<long>(i) + 2);
        break;
    }

    BattleRun::Settings battle;
    // Takes the list by reference and removes the battle's options from it; the check for
    // leftovers below depends on that.
    if (!BattleRun::takeOptions(options.rest, battle, error)) {
        std::fprintf(stderr, "isledefence: %s (see --help)\n", error.c_str());
        return 2;
    }

    // Must stay behind all the steps that take options out, or it would refuse valid ones. The
    // first leftover is the one named.
    if (!options.rest.empty()) {
        std::fprintf(stderr, "isledefence: unknown option '%s' (see --help)\n", options.rest.front().c_str());
        return 2;
    }
    // Waits until the whole command line has been checked, so a mistyped option is refused here
    // too. Returns before any battle is set up.
    if (levelInfoGiven) return LevelInfo::print(levelInfo, options);

    // Every battle's board shows its level's tutorial.
    TutorialManager::install();
    BattleRun app(battle);
    return platform::Application::getInstance()->run(app, options);
}
