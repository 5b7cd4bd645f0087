#pragma once
// Finding and reading the game's files. Names are looked up in each search path in order (paths
// relative to the resource root, e.g. "low"), then in the resource root itself; results are cached.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class FileUtils {
public:
    static FileUtils* getInstance();

    // A relative folder is taken from the current folder at the time of the call.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return m_root; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Full path of a packaged file, or "" when no search path nor the root holds it. An absolute
    // name is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Read a packaged file (looked up) or an absolute path; false when it cannot be read.
    bool getStringFromFile(const std::string& name, std::string& out) const;
    std::string getStringFromFile(const std::string& name) const;
    bool getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const;

    // Reads a file a player names (a battle log, an input script) at the path as given: a relative
    // one from the current folder, never looked up among the game's files. At most `limit` bytes: a
    // larger file, or a device that reads on, fails (with *tooLarge set) after reading limit + 1.
    static bool readNamedFile(const std::string& path, std::string& out, size_t limit, bool* tooLarge = nullptr);

    // Writes `data` to the path as given (a regular file, a device, a pipe: what a player names for
    // a report or a picture), every write and the close checked; false with the system's reason in
    // `error` when any of them failed (a full disk, say). "-" is standard output.
    static bool writeNamedFile(const std::string& path, const std::string& data, std::string& error);

    // Writes the whole file through a temporary file in the same folder that is flushed to disk and
    // renamed over the old one, so the file is either the old or the new one, never half of each.
    static bool writeStringToFile(const std::string& data, const std::string& fullPath);
    static bool fileExistsAtPath(const std::string& fullPath);
    static bool isDirectory(const std::string& fullPath);
    static bool createDirectories(const std::string& dir);
    static bool renameFile(const std::string& from, const std::string& to);
    static bool removeFile(const std::string& fullPath);

    // The folder for files the game writes (stored settings), ending in '/'; a relative one is
    // taken from the current folder at the time of the call.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return m_writable; }

    // Files on the way. A page starts the game once the first part of its files is in; the rest
    // follows while the player is on the main menu. That rest is named, one path relative to the
    // resource root a line, in the root's "later-files.txt", read whenever the root is set: the
    // files named there and not yet present are on the way. A look-up of one of them finds
    // nothing (no file is ever half there), but isFileOnTheWay() tells it from a missing one.
    static constexpr const char* kLaterFilesList = "later-files.txt";
    void setFilesOnTheWay(const std::vector<std::string>& rootRelativePaths);
    bool filesOnTheWay() const { return !m_onTheWay.empty(); }
    // True when the first place the look-up of `name` would find it holds a file on the way.
    bool isFileOnTheWay(const std::string& name) const;
    // They are all there now (the page calls this): look-ups start afresh, and the call-backs
    // waiting for them run, in the order they were given.
    void filesArrived();
    // Runs `then` at once when nothing is on the way, else once everything has arrived.
    void whenFilesArrived(std::function<void()> then);
    // How much of what is on the way has come, 0 to 1 (the page's download reports it).
    void setArrivingShare(float share) { m_arrivingShare = share; }
    float arrivingShare() const { return m_onTheWay.empty() ? 1.f : m_arrivingShare; }

private:
    FileUtils() = default;
    void readFilesOnTheWay();
    // Each place a look-up of `name` tries, in order, relative to the root or absolute.
    std::vector<std::string> candidates(const std::string& name) const;

    std::string m_root;
    std::string m_writable;
    std::vector<std::string> m_searchPaths;
    mutable std::unordered_map<std::string, std::string> m_cache;
    std::unordered_set<std::string> m_onTheWay;   // full paths
    std::vector<std::function<void()>> m_waiting;
    float m_arrivingShare = 0.f;
};

}  // namespace platform
