#pragma once
// `isledefence --level-info N|FILE`: reads a level file with the battle's own readers and prints what
// the board would hold as one JSON object.

#include <string>

#include "platform/Options.h"

class LevelInfo {
public:
    // Exit status: 0 when a level element was read; 3 (with a message naming the path) when the file
    // is missing or cannot be parsed.
    static int print(const std::string& which, const platform::Options& options);
};
