#pragma once
// Checks, before any screen opens, every file the game will need, as the content manifest lists
// them: the resources folder, the sprite sheets with the frames drawn of them and their textures
// (whole), the pictures drawn on their own (whole), the creep and tower catalogues with the tower
// files and the picture folders they name, the island location files, the fonts, the language table
// with the frames a language names, and the level files there are.
// A broken one stops the start with one plain message naming it instead of a failed consistency
// check in the middle of a game.

#include <string>
#include <vector>

class StartupCheck {
public:
    // The problems found ("ini/creeps.xml: creeps/creep[3]: health: missing"), empty when all is well.
    static std::vector<std::string> run();

    // The island pictures and the level markers' places of island `n` (1 to 3).
    static void checkLocations(int n, std::vector<std::string>& problems);
    static void checkSheet(const std::string& sheet, const std::vector<std::string>& frames,
                           std::vector<std::string>& problems);
};
