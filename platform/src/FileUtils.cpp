/*
 * Finds, reads and writes files. A relative name is looked up in the search paths and then in the
 * resource root, and m_cache remembers the answer until the root, the search paths or the set of
 * arriving files changes. m_onTheWay holds the full paths still being downloaded; callbacks wait
 * in m_waiting until filesArrived() runs them. writeStringToFile() replaces a file through a
 * temporary one, and it, renameFile() and removeFile() end with System::persistFiles().
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Log.h"
#include "platform/System.h"

#ifdef __EMSCRIPTEN__
// The page's download of the files on the way: how much has come, and that all of it is in.
extern "C" EMSCRIPTEN_KEEPALIVE void isle_files_progress(double share) {
    platform::FileUtils::getInstance()->setArrivingShare(float(share));
}
extern "C" EMSCRIPTEN_KEEPALIVE void isle_files_arrived() { platform::FileUtils::getInstance()->filesArrived(); }
#endif

namespace platform {

namespace {

// An empty folder stays empty: a slash added to it would turn relative names into paths from the
// file system's root.
std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

// A relative folder is taken from the current folder now, so that the paths made from it stay
// the same wherever the program goes later and never pass through the lookup of the game's files.
std::string fromCurrentFolder(const std::string& dir) {
    if (dir.empty() || FileUtils::isAbsolutePath(dir)) return dir;
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return dir;
    // From "/home/x", "data" gives "/home/x/data" and "." gives "/home/x/".
    return withSlash(cwd) + (dir == "." ? std::string() : dir);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    // The full paths handed out are absolute and never resolved against the root a second time.
    m_root = withSlash(fromCurrentFolder(dir));
    m_cache.clear();
    readFilesOnTheWay();
}

// A missing or empty list leaves no names, and setFilesOnTheWay() then takes everything as
// arrived.
void FileUtils::readFilesOnTheWay() {
    std::vector<std::string> names;
    std::string text;
    if (getStringFromFile(m_root + kLaterFilesList, text)) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) names.push_back(line);
    }
    setFilesOnTheWay(names);
}

// Names already on disk are left out, so the set holds only what is really missing. If that is
// nothing, the waiting callbacks run before this returns.
void FileUtils::setFilesOnTheWay(const std::vector<std::string>& rootRelativePaths) {
    m_onTheWay.clear();
    for (const std::string& name : rootRelativePaths) {
        const std::string full = isAbsolutePath(name) ? name : m_root + name;
        if (!fileExistsAtPath(full)) m_onTheWay.insert(full);
    }
    m_cache.clear();
    if (m_onTheWay.empty()) filesArrived();
}

// Goes through the candidates in lookup order, and the first that exists or is expected decides.
// If the one in a search path is still to come while the root has a file of that name, the answer
// is true: the better match is on its way.
bool FileUtils::isFileOnTheWay(const std::string& name) const {
    if (m_onTheWay.empty() || name.empty()) return false;
    for (const std::string& candidate : candidates(name)) {
        if (fileExistsAtPath(candidate)) return false;
        if (m_onTheWay.count(candidate)) return true;
    }
    return false;
}

void FileUtils::filesArrived() {
    m_onTheWay.clear();
    // Lookups that failed during the download are cached as empty paths and would hide the files
    // now in place.
    m_cache.clear();
    m_arrivingShare = 1.f;
    std::vector<std::function<void()>> due;
    // Taken out of the member first, so the loop walks a list that no callback can change.
    due.swap(m_waiting);
    for (auto& then : due) then();   // one that asks for another has it run at once
}

void FileUtils::whenFilesArrived(std::function<void()> then) {
    if (!then) return;
    if (m_onTheWay.empty()) then();
    else m_waiting.push_back(std::move(then));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) m_searchPaths.push_back(withSlash(p));
    m_cache.clear();
}

void FileUtils::setWritablePath(const std::string& dir) { m_writable = withSlash(fromCurrentFolder(dir)); }

// The path is used as given, without the search paths. On failure `out` is empty, and `tooLarge`,
// which may be null, tells the limit from other reasons.
bool FileUtils::readNamedFile(const std::string& path, std::string& out, size_t limit, bool* tooLarge) {
    out.clear();
    if (tooLarge) *tooLarge = false;
    if (path.empty() || isDirectory(path)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        // One byte past the limit is asked for, to tell a file of exactly `limit` bytes from a
        // larger one (without `limit + 1`, which would wrap round for the largest limit).
        const size_t room = limit - out.size();
        // With a limit of 100, 101 bytes are asked for: a file of 100 gives a short read and is
        // accepted, one of 101 fills the request and goes over the limit.
        const size_t want = room >= sizeof buffer ? sizeof buffer : room + 1;
        const size_t n = std::fread(buffer, 1, want, f);
        out.append(buffer, n);
        if (out.size() > limit) {
            // A larger file, or a device that reads on for ever: nothing of it is kept.
            if (tooLarge) *tooLarge = true;
            ok = false;
            break;
        }
        // A short read is the end of the file or an error, and only ferror() tells which.
        if (n < want) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool FileUtils::isDirectory(const std::string& fullPath) {
    struct stat st;
    return ::stat(fullPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True for regular files only, or for links that lead to one; a folder of that name does not
// count.
bool FileUtils::fileExistsAtPath(const std::string& fullPath) {
    struct stat st;
    return ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Absolute names skip the cache and are checked on disk each time. For relative ones a miss is
// remembered too, as an empty string, so a file that appears later is found only once the cache
// has been cleared.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (isAbsolutePath(name)) return fileExistsAtPath(name) ? name : std::string();
    auto it = m_cache.find(name);
    if (it != m_cache.end()) return it->second;
    std::string found;
    for (const std::string& candidate : candidates(name)) {
        if (fileExistsAtPath(candidate)) {
            found = candidate;
            break;
        }
    }
    m_cache.emplace(name, found);
    return found;
}

// The order is the priority. With root "/g/" and search path "hd/", "a.png" gives "/g/hd/a.png"
// and then "/g/a.png".
std::vector<std::string> FileUtils::candidates(const std::string& name) const {
    std::vector<std::string> out;
    out.reserve(m_searchPaths.size() + 1);
    for (const std::string& sp : m_searchPaths) out.push_back((isAbsolutePath(sp) ? sp : m_root + sp) + name);
    out.push_back(m_root + name);
    return out;
}

bool FileUtils::getDataFromFile(const std::string& name, std::vector<unsigned char>& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out.insert(out.end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileUtils::getStringFromFile(const std::string& name, std::string& out) const {
    std::vector<unsigned char> data;
    if (!getDataFromFile(name, data)) {
        out.clear();
        return false;
    }
    out.assign(data.begin(), data.end());
    return true;
}

// A missing file and an empty one both give an empty string; the form that returns a bool tells
// them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string s;
    getStringFromFile(name, s);
    return s;
}

bool FileUtils::createDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string path;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash. "a/b" makes "a" first, then "a/b"
        // when no further slash is found.
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty()) continue;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST also comes when a plain file has the name, so the result is checked to be a folder.
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "-" means standard output, which is flushed but left open for the rest of the program.
bool FileUtils::writeNamedFile(const std::string& path, const std::string& data, std::string& error) {
    const bool toStdout = path == "-";
    FILE* f = toStdout ? stdout : std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    // Cleared so that an old error is not reported, and saved again before fclose() can change it;
    // EIO stands in when no reason was set.
    errno = 0;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok && !std::ferror(f);
    int reason = errno;
    if (!toStdout && std::fclose(f) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) error = std::strerror(reason ? reason : EIO);
    return ok;
}

// The data goes to a temporary file beside the target, which rename() then replaces in one step,
// so a reader finds the old content or the new, not a half-written file.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    size_t slash = fullPath.rfind('/');
    if (slash != std::string::npos && slash > 0) createDirectories(fullPath.substr(0, slash));
    std::string temp = fullPath + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::print("Cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    // write() may take only part of the data or be interrupted by a signal, so it is repeated from
    // where it stopped.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        Log::print("Cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (slash != std::string::npos) {
        std::string dir = slash == 0 ? "/" : fullPath.substr(0, slash);
        int dfd = ::open(dir.c_str(), O_RDONLY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    System::persistFiles();
    return true;
}

// An existing file at `to` is replaced.
bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    System::persistFiles();
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) {
    if (::unlink(fullPath.c_str()) != 0) return false;
    System::persistFiles();
    return true;
}

}  // namespace platform
