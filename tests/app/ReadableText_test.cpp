// Every text a player must read is readable on the narrowest landscape phone: the program runs
// headless at half size (--small) in each language, walks to every screen a player meets with the
// taps a player would make, and lists what the last frame shows (--survey). No text there may
// stand with capitals under 9 CSS pixels of a 667-pixel-wide phone, which shows the 683 units of
// the half-size design across its width.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "HeadlessRun.h"

namespace {

using nlohmann::json;

// 9 CSS pixels on a phone 667 pixels wide, in half-size design units.
constexpr float kLowestCap = 9.f * 683.f / 667.f;

// A screen of the walk: how to get there, and what tells that it came (a text of the language's
// table, by key, that some text on the screen holds, and / or a control by its name; a text that
// is not there).
struct Screen {
    const char* name;
    const char* args;
    long frames;
    std::string script;   // half-size design units, y up
    const char* textKey;
    const char* control;
    const char* absentKey = nullptr;
};

// The level 1 battle's taps: start, a tower place, the anti-aircraft gun, its place again (its
// menu), another place and the first kind's "i"; then the pause button.
const char* const kStart = "1.0 tap 20 20\n";
const char* const kPlace = "2.0 tap 309 246\n";
const char* const kBuild = "3.0 tap 562 280.5\n4.0 tap 309 246\n";
const char* const kCard = "5.0 tap 183 219\n6.0 tap 586.5 305.5\n";
// The main menu's Play, then the map's Garage or Encyclopedia.
const char* const kPlay = "1.5 tap 341.5 49\n";

std::vector<Screen> screens() {
    const std::string win = headless_run::halvedScript(headless_run::readFile(headless_run::winScript(1)));
    return {
        {"main menu", "", 90, "", nullptr, "play"},
        {"level map", "", 200, kPlay, "Garage", "location 1"},
        {"garage", "", 300, std::string(kPlay) + "4.0 tap 595 84\n", "garage_desc", nullptr},
        {"encyclopedia", "", 300, std::string(kPlay) + "4.0 tap 350 360\n", "Encyclopedia", nullptr, "Garage"},
        {"battle", "--level 1", 45, "", "Tap to continue", nullptr},
        {"build menu", "--level 1", 135, std::string(kStart) + kPlace, nullptr, "i ackack", "Tap to continue"},
        {"tower menu", "--level 1", 225, std::string(kStart) + kPlace + kBuild, nullptr, "undo"},
        {"information card", "--level 1", 315, std::string(kStart) + kPlace + kBuild + kCard, "ackack_desc", "close"},
        {"pause", "--level 1", 400, std::string(kStart) + "2.0 tap 596.5 352\n", "Resume", nullptr},
        // The first level's first steps: the welcome, then (a place tapped) the gun to build,
        // then (built) its upgrade.
        {"tutorial", "--level 0", 180, kStart, "tutorial_startgame", nullptr},
        {"tutorial, build", "--level 0", 270, std::string(kStart) + "4.0 tap 137 212\n", "tutorial_selectplace", nullptr},
        {"tutorial, upgrade", "--level 0", 360, std::string(kStart) + "4.0 tap 137 212\n6.0 tap 562 280.5\n",
         "tutorial_selectackack", nullptr},
        // The results window, well after the battle's end (about five minutes in): it stays until
        // a tap, its texts grown in, whatever the winning script's battle lasts.
        {"results", "--level 1", 45L * 60 * 7, win, "Congratulations", nullptr},
    };
}

// The language's table of texts.
std::map<std::string, std::string> texts(const std::string& lang) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    const std::string path = std::string(ISLE_SOURCE_DIR) + "/Resources/lang/" + lang + ".plist";
    if (!doc.load_file(path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return out;
    }
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key"))
        out[key.text().get()] = key.next_sibling().text().get();
    return out;
}

// The start of a text, one line, for a message (whole UTF-8 characters).
std::string shown(const std::string& text) {
    size_t end = std::min<size_t>(text.size(), 48);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    std::string line = text.substr(0, end);
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

class ReadableText : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadableText, EveryScreenAtHalfSizeShowsItsTextsAtLeastNineCssPixelsHigh) {
    const std::string lang = GetParam();
    const std::map<std::string, std::string> table = texts(lang);
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(lang + ", " + screen.name);
        const std::string dir = headless_run::freshDir(std::string("readable-") + lang);
        ASSERT_FALSE(dir.empty());
        std::ofstream(dir + "/input.txt") << screen.script;
        const headless_run::Result run = headless_run::run(
            "--small --seed 7 --lang " + lang + " --frames " + std::to_string(screen.frames) + " " + screen.args +
                " --input '" + dir + "/input.txt' --survey -",
            dir + "/data");
        ASSERT_EQ(run.status, 0) << run.err;
        const json survey = json::parse(run.out, nullptr, false);
        ASSERT_TRUE(survey.is_object()) << run.out;
        ASSERT_EQ(survey["design"][0].get<float>(), 683.f) << "not the half size";

        // The part of a text before a placeholder or a line break is what every text made of it holds.
        auto holds = [&](const char* key) {
            EXPECT_TRUE(table.count(key)) << key;
            std::string sign = table.count(key) ? table.at(key) : key;
            sign = sign.substr(0, std::min(sign.find('{'), sign.find('\n')));
            for (const json& t : survey["texts"])
                if (t["text"].get<std::string>().find(sign) != std::string::npos) return true;
            return false;
        };
        if (screen.textKey) {
            EXPECT_TRUE(holds(screen.textKey)) << "the screen never came: no text of " << screen.textKey;
        }
        if (screen.absentKey) {
            EXPECT_FALSE(holds(screen.absentKey)) << "the screen never came: still " << screen.absentKey;
        }
        if (screen.control) {
            bool seen = false;
            for (const json& c : survey["controls"]) seen = seen || c["name"] == screen.control;
            EXPECT_TRUE(seen) << "the screen never came: no control \"" << screen.control << "\"";
        }

        std::ostringstream small;
        size_t count = 0;
        for (const json& t : survey["texts"]) {
            ++count;
            const float cap = t["cap"].get<float>();
            if (cap < kLowestCap) small << "\n  \"" << shown(t["text"].get<std::string>()) << "\" (" << t["font"].get<std::string>() << "): " << cap;
        }
        EXPECT_GT(count, 0u) << "no text on the screen";
        EXPECT_TRUE(small.str().empty()) << "texts with capitals under " << kLowestCap << " units:" << small.str();
        headless_run::removeTree(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ReadableText, ::testing::Values("en", "ru", "de", "es", "fr", "pt"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
