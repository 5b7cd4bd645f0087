#include "platform/System.h"

#include <SDL.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

std::string System::executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::string();
    std::string dir = base;
    SDL_free(base);
    return dir;
}

void System::persistFiles() {
#ifdef __EMSCRIPTEN__
    // The page's loader copies the data folder to IndexedDB (one copy at a time, the last
    // request coming after the one in flight).
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
#endif
}

std::string System::userDataDir() {
    char* pref = SDL_GetPrefPath("IsleDefence", "IsleDefence");
    if (!pref) return std::string();
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

std::string System::languageCode() {
#ifdef __EMSCRIPTEN__
    // In a browser: the language the browser asks pages for (navigator.language, e.g. "pt-BR").
    const char* asked = emscripten_run_script_string(
        "(typeof navigator !== 'undefined' && (navigator.language || (navigator.languages || [])[0])) || ''");
    if (asked && asked[0]) {
        std::string s(asked);
        return s.substr(0, std::min<size_t>(2, s.find_first_of("-_") == std::string::npos ? s.size() : s.find_first_of("-_")));
    }
#endif
    // The environment first (the usual way to choose on desktops), then the system's list.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && v[0] && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s(v);
            return s.substr(0, std::min<size_t>(2, s.find_first_of("_.:@") == std::string::npos ? s.size() : s.find_first_of("_.:@")));
        }
    }
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code = "en";
    if (locales && locales[0].language) code = locales[0].language;
    if (locales) SDL_free(locales);
    return code.substr(0, 2);
}

}  // namespace platform
