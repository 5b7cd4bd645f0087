#pragma once
// The level file as the editors read and write it. Reading looks the file up as the battle does and
// keeps its comments; writing replaces the whole file at once (never half a file), with a tab as
// the indent, and only inside the resource root's ini/maps folder. A file that exists but cannot
// be read as a level is never written over.

#include <string>

#include <pugixml.hpp>

class EditorLevelFile {
public:
    enum class State {
        ok,           // read; the document holds the level element `map`
        missing,      // no such file: saving makes a new one
        unreadable,   // cannot be read, not XML, or without a `map` element: never written over
    };

    // "ini/maps/map<index>.xml"
    static std::string fileName(int index);

    // Reads the level file into `doc`. On anything but `ok` the document is left empty.
    static State load(int index, pugi::xml_document& doc);
    // The level element of a document read by `load`, or a null node.
    static pugi::xml_node level(const pugi::xml_document& doc) { return doc.child("map"); }

    // Reads the file for a save: the level element to change, with a new document holding an empty
    // `map` when the file does not exist yet. A null node when the file must not be written; the
    // reason is logged and put into `error`.
    static pugi::xml_node openForSave(int index, pugi::xml_document& doc, std::string& error);
    // Writes the document over the level file. False, with the reason logged and put into `error`,
    // when it cannot.
    static bool save(int index, const pugi::xml_document& doc, std::string& error);

    // Removes every child element named `name` of the level element and appends a new, empty one.
    static pugi::xml_node replaceSection(pugi::xml_node level, const char* name);

    // The full path the level file is written to, or "" (with the reason in `error`) when the file
    // found for this level lies outside the resource root's ini/maps folder.
    static std::string targetPath(int index, std::string& error);
};
