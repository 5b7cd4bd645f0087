#pragma once
// Kill-during-save tests: a writer process saves over and over and is killed with SIGKILL at a
// random moment, again and again; after each kill the test looks at what the file holds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/FileUtils.h"

namespace kill_loop {

// How many times the writer is killed: ISLE_KILLS, else 200 (the fuzzing pass asks for 1000).
inline int killCount() {
    const char* env = std::getenv("ISLE_KILLS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 200;
}

inline void sleepMicroseconds(long us) {
    timespec t{us / 1000000, (us % 1000000) * 1000};
    ::nanosleep(&t, nullptr);
}

// killCount() rounds: a child runs `write` (which never returns) and is killed after a random wait;
// then `check(k)` looks at `path`. The first round waits until the file exists.
template <class Write, class Check>
void run(const std::string& path, Write write, Check check) {
    std::mt19937 random(20261226);
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write();
            ::_exit(0);
        }
        if (k == 0)
            for (int wait = 0; wait < 5000 && !platform::FileUtils::fileExistsAtPath(path); ++wait) sleepMicroseconds(1000);
        sleepMicroseconds(std::uniform_int_distribution<long>(0, 15000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself at kill " << k;
        SCOPED_TRACE("kill " + std::to_string(k));
        check(k);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace kill_loop
