#pragma once
// Runs the built program as a player would start it and collects what it says.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace program_test {

struct ProgramRun {
    int status = -1;
    bool signalled = false;
    std::string out, err;
};

// Runs the built program with these arguments (a shell command line) from `folder` ("" for here).
inline ProgramRun runProgram(const std::string& args, const std::string& folder = "") {
    std::string program = std::string(ISLE_BINARY_DIR) + "/isledefence";
    // One file a run, so that runs from several threads keep their messages apart.
    static std::atomic<unsigned> runs{0};
    std::string errFile = std::string(ISLE_BINARY_DIR) + "/test-tmp/program-" + std::to_string(::getpid()) + "-" +
                          std::to_string(runs++) + ".err";
    ProgramRun run;
    if (access(program.c_str(), X_OK) != 0) {
        ADD_FAILURE() << "build the program first: " << program;
        return run;
    }
    const std::string cd = folder.empty() ? std::string() : "cd '" + folder + "' && ";
    FILE* pipe = popen((cd + program + " " + args + " 2>" + errFile).c_str(), "r");
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.signalled = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errFile.c_str());
    // Under the sanitizers a fault they report fails the test, whatever exit status it expects (a
    // sanitizer's own exit status, 1, is also the game's for a refused start).
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: "}) {
        const size_t at = run.err.find(report);
        if (at != std::string::npos)
            ADD_FAILURE() << "isledefence " << args << " reported a fault:\n" << run.err.substr(at > 200 ? at - 200 : 0, 3000);
    }
    return run;
}

// A fresh folder under the build's test-tmp, named after `name` and this process ("" when it
// cannot be made).
inline std::string freshDir(const std::string& name) {
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/" + name + "-" + std::to_string(::getpid());
    if (std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()) != 0) return "";
    return dir;
}

inline void removeTree(const std::string& path) { std::system(("rm -rf '" + path + "'").c_str()); }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A copy of a resources folder made of links: folders are real, files link to the originals, so
// that a test can replace or remove one file (or add its own) without touching the others.
inline void mirror(const std::string& from, const std::string& to) {
    ::mkdir(to.c_str(), 0755);
    DIR* d = ::opendir(from.c_str());
    ASSERT_NE(d, nullptr) << from;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        ::stat((from + "/" + name).c_str(), &st);
        if (S_ISDIR(st.st_mode)) mirror(from + "/" + name, to + "/" + name);
        else ASSERT_EQ(::symlink((from + "/" + name).c_str(), (to + "/" + name).c_str()), 0);
    }
    ::closedir(d);
}

// A fresh folder of the test's own (m_dir), removed after the test.
class FolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { removeTree(m_dir); }

    std::string m_dir;
};

}  // namespace program_test
