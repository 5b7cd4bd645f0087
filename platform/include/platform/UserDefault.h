#pragma once
// Stored settings: booleans, integers, floats and strings by key, kept in one XML file. Values are
// written to the file by `flush`. A file that cannot be read as settings is moved aside as
// "<file>.corrupt" (with a warning naming both paths) and the game starts from defaults.

#include <map>
#include <string>

namespace platform {

class UserDefault {
public:
    static UserDefault* getInstance();

    // Uses the settings file at `path` (loading it now). Unsaved values are dropped.
    void setFilePath(const std::string& path);
    // The same for a file that must not be written (a data folder that is read-only): its values
    // are read and change for this run only; flush writes nothing.
    void setReadOnlyFilePath(const std::string& path);
    bool isReadOnly() const { return m_readOnly; }
    const std::string& getFilePath() const { return m_path; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every value to the file atomically; false (and a log line) when it cannot.
    bool flush();
    bool isDirty() const { return m_dirty; }

private:
    UserDefault() = default;
    void load();

    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    bool m_readOnly = false;
};

}  // namespace platform
