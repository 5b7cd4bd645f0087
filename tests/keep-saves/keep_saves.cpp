// Loaded into the game (LD_PRELOAD) by the tests that continue every battle log a battle writes:
// each time a finished write is renamed onto a file called saved-battle.replay, the same file is
// also kept as saved-battle.replay.keep-NNNN (a hard link, numbered in the order written), so that
// a test can look at every save of one run afterwards. The game itself is not changed at all.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const char kName[] = "/saved-battle.replay";
unsigned g_kept = 0;

bool endsWith(const char* text, const char* tail) {
    const size_t n = std::strlen(text), m = std::strlen(tail);
    return n >= m && std::strcmp(text + n - m, tail) == 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (from && to && endsWith(to, kName)) {
        char keep[4096];
        if (std::snprintf(keep, sizeof keep, "%s.keep-%04u", to, ++g_kept) < int(sizeof keep)) ::link(from, keep);
    }
    return real ? real(from, to) : -1;
}
