#pragma once
// Facts about the device: where the program is, where it may keep its files, its language.

#include <string>

namespace platform {

class System {
public:
    // The folder holding the executable, ending in '/' ("" when unknown).
    static std::string executableDir();
    // The per-user data folder of the game, created if needed, ending in '/'.
    static std::string userDataDir();
    // Two-letter code of the device's preferred language ("en" when unknown).
    static std::string languageCode();
    // Hands the files just written, renamed or removed to the device's lasting storage. On a
    // desktop the file system already keeps them; a page copies its data folder to the browser's
    // store, so that a reload or a closed tab keeps them.
    static void persistFiles();
};

}  // namespace platform
