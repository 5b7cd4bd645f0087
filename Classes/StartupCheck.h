#pragma once
// Checks, before any screen opens, the shipped files every screen relies on: the resources folder,
// the sprite sheets and their textures, the creep and tower catalogues with the tower files, the
// island location files, the results window's pictures, the fonts and the level files there are.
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
