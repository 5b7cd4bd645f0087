/*
 * Runs the game program headless against damaged copies of its resources and checks how it ends:
 * exit status, error text and, in places, the report or a screenshot. A test hands a change to the
 * fixture, which mirrors the shipped folder, applies the change to the mirror and returns its path
 * for --resources. Damaged data has to end the start with status 1 and a message naming the file,
 * while an absent language or files announced as still coming must leave the run at status 0.
 * Expected texts are matched as substrings, so rewording a message in the program means changing
 * it here too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRun.h"

using program_test::ProgramRun;
using program_test::mirror;
using program_test::removeTree;
using program_test::runProgram;

namespace {

// Set by the build. The tests here read this folder and mirror it; their edits are aimed at the
// mirror's paths.
const std::string kResources = ISLE_SOURCE_RESOURCES;

class StartupCheckTest : public program_test::FolderFixture {
protected:
    // A fresh mirror of the resources with `change` applied to it.
    std::string resources(const std::function<void(const std::string&)>& change) {
        // Every call rebuilds the same path, so changes from one case don't pile up in the next,
        // but a path returned earlier then shows the newer mirror. Finish the run on one mirror
        // before asking for another.
        const std::string root = m_dir + "/res";
        removeTree(root);
        mirror(kResources, root);
        // An empty function, which is what nullptr becomes, leaves the mirror as shipped.
        if (change) change(root);
        return root;
    }
    static void replace(const std::string& root, const std::string& name, const std::string& text) {
        // Removing the entry first makes the write create a new file; opening it in place would
        // write through to the target if the entry were a link.
        std::remove((root + "/" + name).c_str());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program is started.
        std::ofstream(root + "/" + name, std::ios::binary) << text;
    }
    // The shipped file's text with `from` replaced by `to` (once).
    static std::string edited(const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(kResources + "/" + name, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        // A non-fatal check: if the shipped file no longer holds `from`, this reports the text
        // that was sought and the unchanged file is returned, so the case goes on and fails its
        // later checks as well.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

}  // namespace

TEST_F(StartupCheckTest, ABrokenShippedFileStopsTheStartWithOneMessageNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        // What must follow "cannot start: ". It may stop early where the rest of the message is
        // left open.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a creep kind without health",
         [](const std::string& r) {
             // The first health="60" in the file is the one changed, and the message expects it in
             // creep[1], so reordering the creeps or changing that value breaks this case.
             replace(r, "ini/creeps.xml", edited("ini/creeps.xml", "health=\"60\"", "health=\"lots\""));
         },
         "ini/creeps.xml: creeps/creep[1]: health: 'lots' is not a number"},
        {"a missing location file",
         [](const std::string& r) { std::remove((r + "/ini/maps/locations/location2.xml").c_str()); },
         "ini/maps/locations/location2.xml: is missing"},
        {"a sheet that is not XML", [](const std::string& r) { replace(r, "plist/creep.plist", "<plist><dict>"); },
         "plist/creep.plist: not a valid XML file"},
        {"a missing results picture", [](const std::string& r) { std::remove((r + "/images/statwin/bg.png").c_str()); },
         "images/statwin/bg.png: is missing"},
        {"a tower file with an endless range",
         [](const std::string& r) {
             // Moves the shipped number into a spare attribute, whatever it is: value="5" would
             // become value="inf" old="5", which is still well-formed XML, so the range check is
             // what fails.
             replace(r, "ini/towers/laser.xml",
                     edited("ini/towers/laser.xml", "<radiusdamage value=\"", "<radiusdamage value=\"inf\" old=\""));
         },
         "ini/towers/laser.xml: tower/level1/radiusdamage: value: 'inf' is not a finite number"},
        {"a gun whose reload is negative",
         [](const std::string& r) {
             // Tied to the exact shipped value 0.55; a new reload time for this tower has to be
             // entered here too.
             replace(r, "ini/towers/ackack.xml",
                     edited("ini/towers/ackack.xml", "<chargetime value=\"0.55\"/>", "<chargetime value=\"-1\"/>"));
         },
         "ini/towers/ackack.xml: tower/level1/chargetime: value: '-1' is out of range (0 to 3600)"},
        {"a level whose wave names no creep kind",
         [](const std::string& r) {
             // Puts "dragon" in front of the first creep name, so a name such as tank would turn
             // into dragontank, which matches no kind.
             replace(r, "ini/maps/map3.xml", edited("ini/maps/map3.xml", "<creep name=\"", "<creep name=\"dragon"));
         },
         "ini/maps/map3.xml: map/waves/wave"},
        {"a build menu that leaves a kind out",
         [](const std::string& r) {
             replace(r, "ini/towers.xml", edited("ini/towers.xml", "buildmenu=\"ackack ", "buildmenu=\""));
         },
         "ini/towers.xml: towers: buildmenu: 'ackack' is missing"},
        {"a cut sheet texture",
         [](const std::string& r) {
             std::ifstream in(kResources + "/plist/towers.png", std::ios::binary);
             std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Half of the bytes keeps the start of the PNG but loses its end. The error is
             // expected under the sheet's plist, which refers to the texture, and not under the
             // PNG itself.
             replace(r, "plist/towers.png", png.substr(0, png.size() / 2));
         },
         "plist/towers.plist: its texture towers.png is cut short"},
        {"a cut picture of its own",
         [](const std::string& r) {
             std::ifstream in(kResources + "/images/mainScene/bg.jpg", std::ios::binary);
             std::string jpg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Loses just the last 100 bytes, a much smaller cut than the half texture above. The
             // picture must be larger than that, since the unsigned subtraction would wrap and
             // keep the whole file.
             replace(r, "images/mainScene/bg.jpg", jpg.substr(0, jpg.size() - 100));
         },
         "images/mainScene/bg.jpg: is cut short"},
        {"a missing picture of its own",
         [](const std::string& r) { std::remove((r + "/images/GameScene/interface_bg.jpg").c_str()); },
         "images/GameScene/interface_bg.jpg: is missing"},
        {"a creep whose pictures are in no folder",
         [](const std::string& r) {
             replace(r, "ini/creeps.xml", edited("ini/creeps.xml", "directory=\"tank/\"", "directory=\"dragon/\""));
         },
         "ini/creeps.xml: creeps/creep[12]: directory: 'dragon/': plist/creep.plist has no frame dragon/"},
        {"a tower whose pictures are in no folder",
         [](const std::string& r) {
             replace(r, "ini/towers.xml", edited("ini/towers.xml", "images=\"laser/\"", "images=\"lasers/\""));
         },
         "ini/towers.xml: towers/tower[5]: images: 'lasers/': plist/towers.plist has no frame lasers/"},
        {"a language that renames a picture",
         [](const std::string& r) {
             // Searching with the <string> tag changes the value and leaves the key alone. The end
             // of the old value stays behind the shortened name, which is why the expected message
             // breaks off inside the quotes.
             replace(r, "lang/ru.plist",
                     edited("lang/ru.plist", "<string>button_main_play_normal", "<string>button_main_play_norm"));
         },
         "lang/ru.plist: button_main_play_normal.png: 'button_main_play_norm"},
        {"a cut language table",
         [](const std::string& r) {
             // The edit is made first and then only 120 bytes are kept, so the table ends early.
             // Just the file name is expected, leaving the reason open.
             replace(r, "lang/lang.xml", edited("lang/lang.xml", "<language ru", "<langu").substr(0, 120));
         },
         "lang/lang.xml: "},
        {"a missing language table", [](const std::string& r) { std::remove((r + "/lang/lang.xml").c_str()); },
         "lang/lang.xml: is missing"},
        {"a garage bonus table a level short",
         [](const std::string& r) {
             // Drops the first factor together with its comma, which leaves 3 factors for 4 garage
             // levels.
             replace(r, "ini/towers.xml", edited("ini/towers.xml", "garagebonusdamage=\"1.1,", "garagebonusdamage=\""));
         },
         "ini/towers.xml: towers: garagebonusdamage: 3 factors for the garage's 4 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = resources(c.change);
        const std::string shot = m_dir + "/shot.png";
        // The three-frame limit lets a run that starts despite the damage end by itself and fail
        // on its status instead of hanging the test.
        ProgramRun run = runProgram("--headless --frames 3 --resources '" + root + "' --screenshot '" + shot + "'");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_FALSE(run.signalled);
        EXPECT_NE(run.err.find("isledefence: cannot start: " + c.message), std::string::npos) << run.err;
        // One plain line, and no screen was ever opened.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // access returns 0 for a file that exists, so any other result means --screenshot wrote
        // nothing.
        EXPECT_NE(::access(shot.c_str(), F_OK), 0);
    }
    // The mirror itself is sound: the same start goes through.
    ProgramRun good = runProgram("--headless --frames 3 --resources '" + resources(nullptr) + "'");
    EXPECT_EQ(good.status, 0) << good.err;
}

TEST_F(StartupCheckTest, AResourcesFolderThatIsMissingEmptyOrRelativeIsHandled) {
    ProgramRun missing = runProgram("--headless --frames 3 --resources " + m_dir + "/none");
    EXPECT_EQ(missing.status, 1);
    // The message shows the folder with a closing slash although the argument had none.
    EXPECT_NE(missing.err.find("the resources folder " + m_dir + "/none/ does not exist"), std::string::npos)
        << missing.err;

    ::mkdir((m_dir + "/empty").c_str(), 0755);
    ProgramRun empty = runProgram("--headless --frames 3 --resources " + m_dir + "/empty");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("holds no game files"), std::string::npos) << empty.err;

    // Relative to the folder the game is started from, as a player types it.
    const std::string parent = kResources.substr(0, kResources.rfind('/'));
    // Splits at the last slash: /a/isle/res gives the parent /a/isle and the name res. A trailing
    // slash in the built-in path would leave the name empty.
    const std::string name = kResources.substr(kResources.rfind('/') + 1);
    ProgramRun relative = runProgram("--headless --frames 20 --resources " + name, parent);
    EXPECT_EQ(relative.status, 0) << relative.err;
    // Status 0 alone would not show that the sheets were found through the relative path, so their
    // read error is ruled out separately.
    EXPECT_EQ(relative.err.find("Cannot read the sprite sheet"), std::string::npos) << relative.err;
}

TEST_F(StartupCheckTest, ABattleOfABrokenLevelIsRefusedAndOneWithoutInputEnds) {
    // The replacement text leaves both map and routes open, so it fails as XML before any of its
    // values matter.
    const std::string root = resources([](const std::string& r) {
        replace(r, "ini/maps/map5.xml", "<map startscore=\"100\"><routes>");
    });
    ProgramRun broken = runProgram("--headless --level 5 --resources '" + root + "'");
    // The start-up check finds it first; the battle would refuse it with the same words.
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("ini/maps/map5.xml: is not valid XML"), std::string::npos) << broken.err;

    // Level 0 waits for the player's first tap: with no input the run ends by itself.
    ProgramRun idle = runProgram("--headless --level 0 --report -");
    EXPECT_EQ(idle.status, 0) << idle.err;
    EXPECT_NE(idle.err.find("the battle waits for a tap and the input has none left"), std::string::npos) << idle.err;
    // With --report - the report goes to standard output, apart from the messages in err, and it
    // is written even though the battle was not played.
    EXPECT_NE(idle.out.find("\"level\": 0"), std::string::npos) << idle.out;
}

TEST_F(StartupCheckTest, AnUnknownOrMissingLanguageWarnsOnceAndEnglishIsShown) {
    ProgramRun unknown = runProgram("--headless --frames 3 --lang xx");
    EXPECT_EQ(unknown.status, 0) << unknown.err;
    const std::string warning = "there is no language 'xx'; the texts are shown in English";
    const size_t first = unknown.err.find(warning);
    EXPECT_NE(first, std::string::npos) << unknown.err;
    // Searching again from one past the first hit proves the warning came once. If there was no
    // hit, first + 1 wraps to 0 and this check passes, but the one before has already failed.
    EXPECT_EQ(unknown.err.find(warning, first + 1), std::string::npos) << unknown.err;

    // Removing the language file is a milder fault than a wrong entry inside it: the renamed
    // picture in the same ru.plist stops the start in the first test, while here the run must
    // reach status 0.
    const std::string root = resources([](const std::string& r) { std::remove((r + "/lang/ru.plist").c_str()); });
    ProgramRun missing = runProgram("--headless --frames 3 --lang ru --resources '" + root + "'");
    EXPECT_EQ(missing.status, 0) << missing.err;
    const std::string gone = "the language file lang/ru.plist of 'ru' is missing";
    const size_t once = missing.err.find(gone);
    EXPECT_NE(once, std::string::npos) << missing.err;
    EXPECT_EQ(missing.err.find(gone, once + 1), std::string::npos) << missing.err;
}

// A page that starts before its later files have come names them in later-files.txt: those are
// on the way, not missing, and the start goes on; a file missing and not on the way still stops it.
TEST_F(StartupCheckTest, FilesOnTheWayDoNotStopTheStartButAMissingOneStill) {
    const auto later = [](const std::string& r) {
        std::remove((r + "/plist/creep.png").c_str());
        std::remove((r + "/images/statwin/bg.png").c_str());
        // Paths are relative to the resources folder, one to a line, and match the two files just
        // removed.
        replace(r, "later-files.txt", "plist/creep.png\nimages/statwin/bg.png\n");
    };
    ProgramRun coming = runProgram("--headless --frames 3 --resources '" + resources(later) + "'");
    EXPECT_EQ(coming.status, 0) << coming.err;
    // Stricter than the status: files on the way must not even cause a warning.
    EXPECT_EQ(coming.err, "");

    // Applies the same two announced gaps and then removes a texture that the list does not name,
    // so the message must be about that one and the list must not hide it.
    ProgramRun missing = runProgram("--headless --frames 3 --resources '" + resources([&](const std::string& r) {
        later(r);
        std::remove((r + "/plist/towers.png").c_str());
    }) + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("isledefence: cannot start: plist/towers.plist: its texture towers.png is missing"),
              std::string::npos)
        << missing.err;
}
