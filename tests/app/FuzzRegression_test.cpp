#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "platform/Log.h"

namespace {

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> files;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
        ::closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Inputs that once crashed a reader, hung it or drew a sanitizer report: each must now be read
// (or refused) and the reader return. Under ./test.sh --sanitize any report is a failure.
TEST(FuzzRegressionTest, EveryInputThatOnceBrokeAReaderIsReadSafely) {
    FuzzTargets::setUp();
    const std::string root = std::string(ISLE_TEST_DATA) + "/fuzz";
    size_t replayed = 0;
    for (const FuzzTargets::Entry& target : FuzzTargets::all()) {
        for (const std::string& file : filesIn(root + "/" + target.name)) {
            SCOPED_TRACE(file);
            std::ifstream in(file, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string data = ss.str();
            target.run(reinterpret_cast<const uint8_t*>(data.data()), data.size());
            ++replayed;
        }
    }
    platform::Log::setSink(nullptr);
    // Every reader has its cases (a folder that went missing would test nothing).
    for (const FuzzTargets::Entry& target : FuzzTargets::all())
        EXPECT_FALSE(filesIn(root + "/" + target.name).empty()) << "no cases for " << target.name;
    EXPECT_GT(replayed, 0u);
}
