/*
 * Keeps settings as text by key in memory and stores them as a flat XML list of entries. Choosing
 * a path loads that file at once, replacing what was held, so it has to come before any reads or
 * changes that should count. The typed getters convert the text at each call, and the typed
 * setters turn their value into text and pass it to the string setter. Changes reach the disk only
 * through a flush, which a read-only path refuses.
 */
#include "platform/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {

namespace {
const char* kRoot = "settings";
const char* kEntry = "entry";
}

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::setFilePath(const std::string& path) {
    m_path = path;
    m_readOnly = false;
    load();
}

void UserDefault::setReadOnlyFilePath(const std::string& path) {
    m_path = path;
    m_readOnly = true;
    load();
}

void UserDefault::load() {
    m_values.clear();
    m_dirty = false;
    // A missing file gives no warning: the values stay empty and every getter returns its caller's
    // default.
    if (m_path.empty() || !FileUtils::fileExistsAtPath(m_path)) return;

    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(m_path.c_str());
    pugi::xml_node root = doc.child(kRoot);
    // Both are tested because a failed parse can still leave a partial tree with a root in it.
    // When a key occurs twice, the later entry wins.
    if (result && root) {
        for (pugi::xml_node e : root.children(kEntry)) {
            pugi::xml_attribute key = e.attribute("key");
            if (key) m_values[key.value()] = e.attribute("value").value();
        }
        return;
    }
    // A read-only file stays where it is; only a writable one is moved aside below.
    if (m_readOnly) {
        Log::print("warning: stored settings %s cannot be read (%s); starting from defaults", m_path.c_str(),
                   result ? "no settings element" : result.description());
        return;
    }
    // Keep the unreadable file as evidence, never overwrite an earlier one.
    std::string aside = m_path + ".corrupt";
    // The first free name is taken: .corrupt, then .corrupt.2, .corrupt.3 and so on.
    for (int n = 2; FileUtils::fileExistsAtPath(aside); ++n) aside = m_path + ".corrupt." + std::to_string(n);
    const char* why = result ? "no settings element" : result.description();
    if (FileUtils::renameFile(m_path, aside))
        Log::print("warning: stored settings %s cannot be read (%s); moved aside to %s, starting from defaults",
                   m_path.c_str(), why, aside.c_str());
    else
        Log::print("warning: stored settings %s cannot be read (%s) nor moved aside to %s; starting from defaults",
                   m_path.c_str(), why, aside.c_str());
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Any other stored text, such as "yes" or "TRUE", reads as false even if the default is true.
    return it->second == "true" || it->second == "1";
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Text that does not start with a number gives 0, not the default, which serves absent keys
    // only.
    return std::atoi(it->second.c_str());
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    return std::strtof(it->second.c_str(), nullptr);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { setStringForKey(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
    char buffer[64];
    // Nine significant digits bring back the same float: 0.1f is stored as 0.100000001.
    std::snprintf(buffer, sizeof(buffer), "%.9g", value);
    setStringForKey(key, buffer);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    auto it = m_values.find(key);
    // An absent key is stored even when the new value is empty, since it would otherwise keep
    // reading as the default.
    if (it != m_values.end() && it->second == value) return;
    m_values[key] = value;
    m_dirty = true;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (m_values.erase(key)) m_dirty = true;
}

bool UserDefault::flush() {
    // (The run was told at start that what changes is not kept.)
    if (m_readOnly) return false;
    if (m_path.empty()) {
        // Said once: a game without a data folder flushes on every change.
        static bool told = false;
        if (!told) Log::print("warning: stored settings have no file; nothing written");
        told = true;
        return false;
    }
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& kv : m_values) {
        pugi::xml_node e = root.append_child(kEntry);
        e.append_attribute("key") = kv.first.c_str();
        e.append_attribute("value") = kv.second.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    // After a failed write the changes still count as unsaved.
    if (!FileUtils::writeStringToFile(out.str(), m_path)) return false;
    m_dirty = false;
    return true;
}

}  // namespace platform
