#include "scenes/EditorLevelFile.h"

#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/support.h"

using platform::FileUtils;
using platform::Log;

namespace {

// Our own parse: the battle's options plus the comments and the declaration, so that a save
// keeps every part of the file it does not rewrite.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) return std::string();
    return buffer;
}

std::string baseName(int index) { return "map" + intToStr(index) + ".xml"; }

}  // namespace

std::string EditorLevelFile::fileName(int index) { return kPathLevelPrefix + intToStr(index) + ".xml"; }

EditorLevelFile::State EditorLevelFile::load(int index, pugi::xml_document& doc) {
    doc.reset();
    const FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName(index));
    if (path.empty()) return State::missing;
    std::string text;
    if (!files->getStringFromFile(path, text) ||
        !doc.load_buffer(text.data(), text.size(), kParseOptions) || !level(doc)) {
        doc.reset();
        return State::unreadable;
    }
    return State::ok;
}

std::string EditorLevelFile::targetPath(int index, std::string& error) {
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = realPath(files->getResourceRoot() + "ini/maps");
    if (folder.empty()) {
        error = "no folder " + files->getResourceRoot() + "ini/maps";
        return std::string();
    }
    const std::string target = folder + "/" + baseName(index);
    const std::string found = files->fullPathForFilename(fileName(index));
    // The file that was read must be the one that is written: not a copy from another search path,
    // nor a link to somewhere else.
    if (!found.empty() && realPath(found) != target) {
        error = found + " lies outside " + folder;
        return std::string();
    }
    return target;
}

pugi::xml_node EditorLevelFile::openForSave(int index, pugi::xml_document& doc, std::string& error) {
    const std::string name = fileName(index);
    if (targetPath(index, error).empty()) {
        error = name + ": " + error + "; not saved";
        Log::print("editor: %s", error.c_str());
        return pugi::xml_node();
    }
    switch (load(index, doc)) {
        case State::ok: return level(doc);
        case State::missing: return doc.append_child("map");
        case State::unreadable: break;
    }
    error = name + " cannot be read as a level file; not saved";
    Log::print("editor: %s", error.c_str());
    return pugi::xml_node();
}

bool EditorLevelFile::save(int index, const pugi::xml_document& doc, std::string& error) {
    const std::string name = fileName(index);
    const std::string path = targetPath(index, error);
    if (path.empty()) {
        error = name + ": " + error + "; not saved";
        Log::print("editor: %s", error.c_str());
        return false;
    }
    const bool isNew = !FileUtils::fileExistsAtPath(path);
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    if (!FileUtils::writeStringToFile(text.str(), path)) {
        error = "cannot write " + path;
        Log::print("editor: %s", error.c_str());
        return false;
    }
    // The file lookup remembers that a new file was missing; setting the same search paths again
    // makes it look afresh.
    if (isNew) {
        FileUtils* files = FileUtils::getInstance();
        files->setSearchPaths(std::vector<std::string>(files->getSearchPaths()));
    }
    return true;
}

pugi::xml_node EditorLevelFile::replaceSection(pugi::xml_node level, const char* name) {
    while (pugi::xml_node old = level.child(name)) level.remove_child(old);
    return level.append_child(name);
}
