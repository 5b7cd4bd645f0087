#pragma once
// The platform's command-line options. Options the platform does not know are kept, in order, for
// the game to read.

#include <string>
#include <vector>

namespace platform {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    long frames = -1;              // stop after this many frames; -1 = run until quit
    long seed = -1;                // -1 = seed from the clock
    bool seedGiven = false;
    std::string dataDir;           // stored settings folder (default: the per-user data folder)
    std::string resources;         // resource root (default: Resources/ beside the program or in the source tree)
    bool small = false;            // a window under 800 pixels wide
    int windowWidth = 0, windowHeight = 0;
    bool fullscreen = false;
    bool verbose = false;
    std::string inputScript;       // timed input, see InputScript
    std::string screenshot;        // PNG of the last frame
    std::string survey;            // JSON of the last frame's texts and controls (platform::Survey)
    std::vector<std::string> rest; // everything else

    // Parses argv (argv[0] skipped). On a bad value, returns false with a message in `error`. Every
    // option may be given once: one given twice is refused (repeatedOption's message), here for the
    // platform's options and through takeOnce for those the game reads from `rest`.
    static bool parse(int argc, const char* const* argv, Options& out, std::string& error);
    static std::string repeatedOption(const std::string& name);
    // False with repeatedOption's message when `name` comes more than once in `rest`.
    static bool takeOnce(const std::vector<std::string>& rest, const std::string& name, std::string& error);
    // The lines of --help for the platform's options.
    static std::string helpText();
};

}  // namespace platform
