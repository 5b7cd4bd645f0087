#pragma once
// Checks of the data files the game reads: each problem found is one line that names the file, the
// element and the attribute ("ini/towers/laser.xml: tower/level2/radiusdamage: value: 'inf' is not
// a finite number"). The readers stay forgiving; these checks are what stops a broken file before
// a battle uses it (the start-up check, --level-info, --level).

#include <pugixml.hpp>
#include <string>
#include <vector>

class DataCheck {
public:
    using Problems = std::vector<std::string>;

    // The largest magnitude a number of a data file may have.
    static constexpr double kMaxNumber = 1e6;
    // Data files larger than this are refused unread.
    static constexpr long kMaxFileBytes = 4l * 1024 * 1024;

    // Reads a whole data file into `text` within the size limit; false with `error` set otherwise.
    static bool readFile(const std::string& fullPath, std::string& text, std::string& error);
    // Parses `text` into `doc`; false with the parser's message (and byte offset) in `error`.
    static bool parse(const std::string& text, pugi::xml_document& doc, std::string& error);
    static bool isValidUtf8(const std::string& text);
    // "map/routes/route[2]/main/point[5]": the element's place in its document.
    static std::string pathOf(const pugi::xml_node& node);
    // `text` with control bytes and bytes that are not UTF-8 written as \xNN, cut to `limit` bytes.
    static std::string printable(const std::string& text, size_t limit = 80);

    // Every attribute of `root` and below that reads as a number (or a "AxB" pair of them) is
    // finite and within kMaxNumber.
    static void checkNumbers(const std::string& file, const pugi::xml_node& root, Problems& problems);
    // One numeric attribute: present or not (as `required` says), a number within [low, high], a
    // whole one when `integer`. True when it passed.
    static bool checkNumber(const std::string& file, const pugi::xml_node& node, const char* attribute, double low,
                            double high, bool integer, bool required, Problems& problems);
    // Text that is one of `allowed` (the empty text counts as absent).
    static bool checkChoice(const std::string& file, const pugi::xml_node& node, const char* attribute,
                            const std::vector<std::string>& allowed, Problems& problems);

    // The creep catalogue: every kind named once, a unit class for it, health, size and speed in
    // range, a known layer and body type.
    static Problems checkCreepCatalogue(const std::string& path);
    // The tower catalogue and every tower file it names.
    static Problems checkTowerCatalogue(const std::string& path);
    static Problems checkTowerFile(const std::string& path);
    // The numbers of a tower file already read (what the tower catalogue's reader refuses): every
    // number a level holds within the range a battle plays it in. (Missing levels and values are
    // no fault of the numbers: the towers take their defaults.)
    static void checkTowerNumbers(const std::string& path, const pugi::xml_document& doc, Problems& problems);
    // The catalogue's screen orders (every kind once) and its garage bonus table.
    static void checkTowerOrders(const std::string& path, const pugi::xml_node& root, Problems& problems);

    static void add(Problems& problems, const std::string& file, const pugi::xml_node& node, const char* attribute,
                    const std::string& what);

    // Opens a data file through the file lookup: false (with a problem added) when it is missing,
    // too large, not UTF-8 or not XML.
    static bool open(const std::string& path, pugi::xml_document& doc, Problems& problems);
};
