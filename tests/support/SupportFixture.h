#pragma once
// A clean installation for the tests of the game's services: stored settings in a fresh file of
// their own, and files looked up in the source tree's resources unless a test lays out its own.

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Options.h"
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "platform/UserDefault.h"

namespace support_test {

// Opens the game's off-screen window once per test program, with the real resources and stored
// settings in `dataDir`; later calls keep the window (and the sheets already loaded with it).
inline bool openHeadlessWindow(const std::string& dataDir) {
    platform::Application* app = platform::Application::getInstance();
    if (app->getWindow()) return true;
    platform::Options o;
    o.headless = true;
    o.resources = ISLE_SOURCE_RESOURCES;
    o.dataDir = dataDir;
    app->setupServices(o);
    return app->openWindow();
}

inline std::string tempDir(const std::string& name) {
    std::string dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/" + name + "-" + std::to_string(::getpid());
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return dir;
}

// Writes the file, making its folders.
inline void writeFile(const std::string& path, const std::string& text) {
    std::string folder = path.substr(0, path.rfind('/'));
    EXPECT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Writes what the running scene shows to <build>/test-shots/<name>.png; returns the path.
inline std::string screenshot(const std::string& name) {
    const std::string dir = std::string(ISLE_BINARY_DIR) + "/test-shots";
    EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(platform::Application::getInstance()->getRenderer()->saveScreenshot(path));
    return path;
}

// A stored-settings file holding these keys and values, as a used installation has it.
inline std::string settingsFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
    for (const auto& e : entries) text += "  <entry key=\"" + e.first + "\" value=\"" + e.second + "\"/>\n";
    return text + "</settings>\n";
}

// A failed consistency check's message names the condition in quotes.
inline std::string checkMessage(const std::string& condition) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return "\"" + std::regex_replace(condition, special, R"(\$&)") + "\"";
}

class SupportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_settingsPath = m_dir + "/settings.xml";
        platform::UserDefault::getInstance()->setFilePath(m_settingsPath);
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
        platform::FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override { platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES); }

    // Starts over from the settings file as it is on disk: whatever was not flushed is gone.
    void reloadSettings() { platform::UserDefault::getInstance()->setFilePath(m_settingsPath); }
    void useInstallation(const std::vector<std::pair<std::string, std::string>>& entries) {
        writeFile(m_settingsPath, settingsFile(entries));
        reloadSettings();
    }
    platform::UserDefault* settings() { return platform::UserDefault::getInstance(); }

    std::string m_dir;
    std::string m_settingsPath;
};

}  // namespace support_test
