/*
 * Turns the command line into an Options object and supplies the matching help text. parse() walks
 * the arguments once, storing the options it knows and passing unknown words on in `rest`, in
 * their order. Failures are reported by a false return with a message in `error`, not by an
 * exception. Parsers that read `rest` afterwards can use takeOnce() to apply the same rule against
 * repeats, with the same wording. An option added here needs an entry in kOwnOptions, a branch in
 * parse() and lines in helpText().
 */
#include "platform/Options.h"

#include <algorithm>
#include <set>

#include "TextNumbers.h"

#include "platform/DesignSize.h"

namespace platform {

using text_numbers::parseLong;

namespace {

// The options this parser reads itself; the others go on in `rest` to the game's own parsers.
const char* const kOwnOptions[] = {"--help", "-h", "--version", "--headless", "--small", "--fullscreen", "--verbose",
                                   "--frames", "--seed", "--data-dir", "--resources", "--input", "--screenshot",
                                   "--survey", "--window"};

// Compares whole words, so "--frames=5" is not recognised and goes to `rest`. An option missing
// from the list would still be parsed by its branch, but its repeats would go unnoticed.
bool isOption(const std::string& a) {
    for (const char* o : kOwnOptions)
        if (a == o) return true;
    return false;
}

}  // namespace

std::string Options::repeatedOption(const std::string& name) {
    return name + " is given twice (each option may be given once)";
}

// An absent name passes as well, since the count is then 0; `error` is written only on failure.
bool Options::takeOnce(const std::vector<std::string>& rest, const std::string& name, std::string& error) {
    if (std::count(rest.begin(), rest.end(), name) <= 1) return true;
    error = repeatedOption(name);
    return false;
}

// Stops at the first error, and by then `out` may already hold the options before it. --help does
// not end the loop, so a mistake later on the line still makes the parse fail.
bool Options::parse(int argc, const char* const* argv, Options& out, std::string& error) {
    // Advances the caller's index, so the loop does not read the value again as an option. The
    // word is taken as it stands, even if it begins with dashes: "--frames --small" fails because
    // "--small" is not a number.
    auto value = [&](int& i, const std::string& name, std::string& v) {
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        v = argv[++i];
        return true;
    };
    // Tracks this parser's own options only; repeats among the other words are left to takeOnce().
    std::set<std::string> seen;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        // Both spellings of help are stored under one name, so "-h --help" counts as a repeat.
        if (isOption(a) && !seen.insert(a == "-h" ? "--help" : a).second) {
            error = repeatedOption(a == "-h" ? "--help" : a);
            return false;
        }
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--version") out.version = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--small") out.small = true;
        else if (a == "--fullscreen") out.fullscreen = true;
        else if (a == "--verbose") out.verbose = true;
        else if (a == "--frames") {
            if (!value(i, a, v)) return false;
            // Zero is accepted, a negative count is not.
            if (!parseLong(v, out.frames) || out.frames < 0) {
                error = "--frames needs a number of frames, not '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(i, a, v)) return false;
            if (!parseLong(v, out.seed)) {
                error = "--seed needs a number, not '" + v + "'";
                return false;
            }
            // Tells a seed given as 0 apart from no seed at all.
            out.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(i, a, out.dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(i, a, out.resources)) return false;
        } else if (a == "--input") {
            if (!value(i, a, out.inputScript)) return false;
        } else if (a == "--screenshot") {
            if (!value(i, a, out.screenshot)) return false;
        } else if (a == "--survey") {
            if (!value(i, a, out.survey)) return false;
        } else if (a == "--window") {
            if (!value(i, a, v)) return false;
            size_t x = v.find('x');
            long w = 0, h = 0;
            // Splits at the first x: "1366x768" gives 1366 and 768. The checks run from left to
            // right, so the substrings are taken only once an x was found, and the range 64 to
            // 16384 is tested on the long values before they are narrowed to int.
            if (x == std::string::npos || !parseLong(v.substr(0, x), w) || !parseLong(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT (e.g. 1366x768), not '" + v + "'";
                return false;
            }
            out.windowWidth = int(w);
            out.windowHeight = int(h);
        } else {
            // Unknown words are no error here. The value after an unknown option arrives as a
            // separate entry, right behind it, unless it is one of this parser's own options.
            out.rest.push_back(a);
        }
    }
    return true;
}

// The default window size is built from kDesignSize, so the text follows that constant; the rest
// is fixed text that has to be kept in step with parse() by hand.
std::string Options::helpText() {
    return std::string("  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           no window on screen (off-screen video, no sound); frames step exactly 1/45 s\n"
           "  --frames N           stop after N frames\n"
           "  --seed N             seed every battle with N (else $ISLE_SEED, else the clock)\n"
           "  --data-dir DIR       keep the stored settings in DIR instead of the user's data folder\n"
           "  --resources DIR      read the game's files from DIR\n"
           "  --small              a small window (under 800 pixels wide): half-size design and pictures\n"
           "  --window WxH         window size in pixels (default ") +
           std::to_string(int(kDesignSize.width)) + "x" + std::to_string(int(kDesignSize.height)) + ")\n"
           "  --fullscreen         fill the screen (the window is resizable either way)\n"
           "  --verbose            write the diagnostic log messages too\n"
           "  --input FILE         play timed input from FILE, one event per line:\n"
           "                         T tap X Y | T down ID X Y | T move ID X Y | T up ID X Y |\n"
           "                         T key back|space|C | T text STRING | T cmd COMMAND\n"
           "                         (T game seconds, X Y design units; C one character, e.g. f or 1;\n"
           "                         COMMAND a battle command, which no layout changes:\n"
           "                         start, build KIND PLACE, upgrade PLACE, sell PLACE, select PLACE,\n"
           "                         dismiss, speed 1|2|3, pause [settings], resume, wave,\n"
           "                         target PLACE first|last|strongest|nearest, undo; PLACE counts\n"
           "                         the level file's tower places from 0)\n"
           "  --screenshot FILE    write the last frame to FILE (PNG, design resolution)\n"
           "  --survey FILE        write what the last frame shows to FILE (- for standard output): every\n"
           "                         text with the height of its capitals and every control with the\n"
           "                         reach of its taps, design units, as JSON\n";
}

}  // namespace platform
