#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"
#include "platform/System.h"

namespace platform {

namespace {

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
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) m_searchPaths.push_back(withSlash(p));
    m_cache.clear();
}

void FileUtils::setWritablePath(const std::string& dir) { m_writable = withSlash(fromCurrentFolder(dir)); }

bool FileUtils::readNamedFile(const std::string& path, std::string& out, size_t limit, bool* tooLarge) {
    out.clear();
    if (tooLarge) *tooLarge = false;
    if (path.empty() || isDirectory(path)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const size_t want = std::min(sizeof buffer, limit + 1 - out.size());
        const size_t n = std::fread(buffer, 1, want, f);
        out.append(buffer, n);
        if (out.size() > limit) {
            // A larger file, or a device that reads on for ever: nothing of it is kept.
            if (tooLarge) *tooLarge = true;
            ok = false;
            break;
        }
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

bool FileUtils::fileExistsAtPath(const std::string& fullPath) {
    struct stat st;
    return ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (isAbsolutePath(name)) return fileExistsAtPath(name) ? name : std::string();
    auto it = m_cache.find(name);
    if (it != m_cache.end()) return it->second;
    std::string found;
    for (const std::string& sp : m_searchPaths) {
        std::string candidate = (isAbsolutePath(sp) ? sp : m_root + sp) + name;
        if (fileExistsAtPath(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.empty() && fileExistsAtPath(m_root + name)) found = m_root + name;
    m_cache.emplace(name, found);
    return found;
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
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty()) continue;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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
