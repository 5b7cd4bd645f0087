/*
 * Turns a data file into a list of one-line problems, where an empty list means that the file
 * passed. A path first goes through open, which stops at the first failure among lookup, size,
 * encoding and XML, so the later checks see only a parsed document. The catalogue checks then
 * sweep its numbers in general and test the values they know against fixed ranges, adding to one
 * list passed by reference. The tower catalogue check also follows each kind's ini path and merges
 * what that file yields. Unit classes have to be registered before the shared factory is asked
 * about a kind.
 */
#include "game/DataCheck.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "game/GameBoard.h"
#include "game/mlFactory.h"
#include "game/mlTowersInfo.h"
#include "platform/FileUtils.h"
#include "support/support.h"

namespace {

// The whole text as one number; false for anything else (words, empty text, trailing bytes).
bool fullNumber(const std::string& text, double& value) {
    // Text over 64 bytes counts as not a number at all, so the sweep in checkNumbers passes over
    // it, while checkNumber reports it.
    if (text.empty() || text.size() > 64) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // strtod also reads "inf" and "nan", and gives infinity for an overflow such as "1e999". All
    // of these return true here, so callers have to test the value itself for being finite or in
    // range.
    value = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Only blanks and tabs may follow the number: "12 " is 12, while "12px" stops at the p and is
    // refused.
    return *end == '\0';
}

// Values from a file go into messages through here, so that a control byte or an overlong value
// cannot break up the one line a problem takes.
std::string quoted(const std::string& text) { return "'" + DataCheck::printable(text) + "'"; }

}  // namespace

// The size is taken from the end position before anything is read, so a file over the limit never
// gets into memory. A file of exactly kMaxFileBytes is still accepted. An empty file gives empty
// text and true; it is parse that turns it down.
bool DataCheck::readFile(const std::string& fullPath, std::string& text, std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size > kMaxFileBytes) {
        error = "is " + std::to_string(size / (1024 * 1024)) + " MB, larger than the " +
                std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB a data file may have";
        return false;
    }
    // The size test left the position at the end, so without going back the copy below would read
    // nothing.
    in.seekg(0, std::ios::beg);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// On success the document holds its own copy of the data, because load_buffer copies the buffer,
// so the caller may let go of the text.
bool DataCheck::parse(const std::string& text, pugi::xml_document& doc, std::string& error) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (result) {
        if (!doc.document_element()) {
            error = "holds no element";
            return false;
        }
        return true;
    }
    error = std::string("is not valid XML: ") + result.description() + " at byte " + std::to_string(result.offset);
    return false;
}

// Walks the text one character at a time: the lead byte tells how many bytes follow and gives the
// top bits of the code, and each following byte adds six more. For C3 A9 the code starts as 3 and
// becomes 3 * 64 + 0x29 = 0xE9. Empty text is valid.
bool DataCheck::isValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because they could only begin overlong two-byte forms; that is
        // why the test after the loop has no case for one extra byte.
        if (c >= 0xC2 && c <= 0xDF) extra = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, code = c & 0x07;
        else return false;
        // The last byte of the sequence is at i + extra, so this refuses a sequence cut off by the
        // end of the text before the loop reads past it.
        if (i + extra >= n) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // Examples of what the test above turns away: E0 80 80 gives code 0, ED A0 80 gives the
        // surrogate D800, and F4 90 80 80 gives 0x110000.
        i += extra + 1;
    }
    return true;
}

// Climbs from the node to the document, whose node type ends the loop, and so gathers the names
// from the inside out. A null node gives an empty path.
std::string DataCheck::pathOf(const pugi::xml_node& node) {
    std::vector<std::string> parts;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        std::string part = n.name();
        // The position among siblings of the same name, when there are several.
        int position = 0, count = 0;
        // Positions count from 1 and only among siblings of the same name: the second of three
        // route elements becomes "route[2]", a lone one stays "route". This rescans the siblings
        // at every level, a cost paid only when there is a problem to report.
        for (pugi::xml_node s = n.parent().child(n.name()); s; s = s.next_sibling(n.name())) {
            ++count;
            if (s == n) position = count;
        }
        if (count > 1) part += "[" + std::to_string(position) + "]";
        parts.push_back(printable(part, 40));
    }
    std::string path;
    // The parts were gathered from the leaf up, so they are joined in reverse to begin at the
    // root.
    for (auto i = parts.rbegin(); i != parts.rend(); ++i) path += (path.empty() ? "" : "/") + *i;
    return path;
}

std::string DataCheck::printable(const std::string& text, size_t limit) {
    std::string out;
    // Validity is judged for the whole text at once: a single bad byte makes every byte from 0x80
    // up come out as an escape, including those of well-formed characters.
    const bool utf8 = isValidUtf8(text);
    for (size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
            // Control bytes (and every byte of a text that is not UTF-8) as \xNN.
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02X", c);
            out += hex;
        } else {
            // Bytes of valid UTF-8 are copied one by one, so the length limit can fall in the
            // middle of a character; the trimming after the loop deals with that.
            out += static_cast<char>(c);
        }
    }
    if (out.size() >= limit && text.size() > limit) {
        // Never end inside a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // With the continuation bytes gone, the lead byte they belonged to goes as well. A
        // character of several bytes that ends right at the cut is therefore dropped even if it
        // was complete.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

// Builds "file: path: attribute: what" and leaves out the parts that are absent: a null node gives
// no path, and a null or empty attribute gives no name.
void DataCheck::add(Problems& problems, const std::string& file, const pugi::xml_node& node, const char* attribute,
                    const std::string& what) {
    std::string line = file;
    const std::string path = node ? pathOf(node) : std::string();
    if (!path.empty()) line += ": " + path;
    if (attribute && *attribute) line += ": " + std::string(attribute);
    problems.push_back(line + ": " + what);
}

void DataCheck::checkNumbers(const std::string& file, const pugi::xml_node& root, Problems& problems) {
    // The loop has no step of its own: the end of the body moves to the next node or breaks out.
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element) {
            for (pugi::xml_attribute a : node.attributes()) {
                std::vector<std::string> parts;
                const std::string text = a.value();
                size_t start = 0;
                // Splits at each x, so "64x32" gives "64" and "32", and text without an x stays
                // one part. A word such as "box" gives "bo" and an empty part, which fail as
                // numbers.
                for (size_t x = text.find('x'); x != std::string::npos; x = text.find('x', start)) {
                    parts.push_back(text.substr(start, x - start));
                    start = x + 1;
                }
                parts.push_back(text.substr(start));
                std::vector<double> values;
                for (const std::string& part : parts) {
                    double v = 0;
                    if (!fullNumber(part, v)) break;
                    values.push_back(v);
                }
                // All parts have to be numbers for the attribute to be judged. This goes on to the
                // next attribute, so a list or a word is no problem here and needs a check of its
                // own.
                if (values.size() != parts.size()) continue;   // not a number: a word, a list
                for (double v : values) {
                    if (!std::isfinite(v)) {
                        add(problems, file, node, a.name(), quoted(text) + " is not a finite number");
                        // One line per attribute is enough, even when both halves of a pair are
                        // bad.
                        break;
                    }
                    if (std::fabs(v) > kMaxNumber) {
                        add(problems, file, node, a.name(), quoted(text) + " is out of range");
                        break;
                    }
                }
            }
        }
        // Depth first, in document order, without recursion.
        if (node.first_child()) {
            // Children come before siblings. Without a child, the climb below goes up to the
            // nearest ancestor that has a next sibling, and it stops at root so that the sweep
            // never leaves the subtree it was given.
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
}

// An absent attribute passes when it is optional. A null node has no attributes, so optional
// values of an absent element pass too, and callers can hand over child(...) without testing it
// first.
bool DataCheck::checkNumber(const std::string& file, const pugi::xml_node& node, const char* attribute, double low,
                            double high, bool integer, bool required, Problems& problems) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) {
        if (required) add(problems, file, node, attribute, "missing");
        return !required;
    }
    double v = 0;
    // The finite test has to come before the range test: NaN compares false with both bounds and
    // would slip through as in range.
    if (!fullNumber(a.value(), v) || !std::isfinite(v)) {
        add(problems, file, node, attribute, quoted(a.value()) + " is not a number");
        return false;
    }
    // The value decides, not the spelling: "2.0" passes as whole, "2.5" does not.
    if (integer && v != std::floor(v)) {
        add(problems, file, node, attribute, quoted(a.value()) + " is not a whole number");
        return false;
    }
    // Both bounds are themselves allowed.
    if (v < low || v > high) {
        char range[96];
        std::snprintf(range, sizeof(range), " is out of range (%g to %g)", low, high);
        add(problems, file, node, attribute, quoted(a.value()) + range);
        return false;
    }
    return true;
}

bool DataCheck::checkChoice(const std::string& file, const pugi::xml_node& node, const char* attribute,
                            const std::vector<std::string>& allowed, Problems& problems) {
    const std::string text = node.attribute(attribute).as_string();
    // An absent attribute reads as empty text and passes, so a caller that needs the attribute has
    // to test for its presence separately, as the creep check does for unitlayer.
    if (text.empty()) return true;
    for (const std::string& a : allowed)
        if (a == text) return true;
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    add(problems, file, node, attribute, quoted(text) + " is not one of " + list);
    return false;
}

bool DataCheck::open(const std::string& path, pugi::xml_document& doc, Problems& problems) {
    const std::string fullPath = platform::FileUtils::getInstance()->fullPathForFilename(path);
    std::string text, error;
    // The first failure settles the message, so a file gives at most one problem here. The
    // readFile branch has an empty body because the call has already filled in the error, and the
    // encoding is tested only on text that was read.
    if (fullPath.empty()) error = "is missing";
    else if (!readFile(fullPath, text, error)) {
    } else if (!isValidUtf8(text)) error = "is not UTF-8 text";
    else parse(text, doc, error);
    if (error.empty()) return true;
    problems.push_back(path + ": " + error);
    return false;
}

DataCheck::Problems DataCheck::checkCreepCatalogue(const std::string& path) {
    Problems problems;
    pugi::xml_document doc;
    if (!open(path, doc, problems)) return problems;
    pugi::xml_node root = doc.child("creeps");
    if (!root) {
        add(problems, path, doc.document_element(), nullptr, "the catalogue's element must be 'creeps'");
        return problems;
    }
    // This sweep covers the attributes that have no range of their own below. A value that has one
    // can be reported by both: a health of "inf" gives two lines.
    checkNumbers(path, root, problems);
    // The factory is asked about each kind in the loop, so the classes have to be registered
    // first, or known kinds would be reported as unknown.
    GameBoard::registerUnitClasses();
    const mlFactory* factory = mlSinglton<mlFactory>::shared();
    std::set<std::string> seen;
    for (pugi::xml_node creep : root.children()) {
        if (creep.type() != pugi::node_element) continue;
        const std::string kind = creep.attribute("name").as_string();
        if (kind.empty()) {
            add(problems, path, creep, "name", "missing");
            // Without a name there is no kind to look up, so the rest of this element is skipped.
            continue;
        }
        // A repeated kind is reported but still checked in full, so one run shows its other
        // problems too.
        if (!seen.insert(kind).second) add(problems, path, creep, "name", quoted(kind) + " is named twice");
        if (!factory->isRegistered(kind)) add(problems, path, creep, "name", quoted(kind) + " is not a creep kind");
        checkNumber(path, creep, "health", 0.001, kMaxNumber, false, true, problems);
        checkNumber(path, creep, "bodyradius", 0, 1000, false, true, problems);
        checkNumber(path, creep, "velocitymove", 0, 10000, false, true, problems);
        checkChoice(path, creep, "unitlayer", {"normal", "fly"}, problems);
        checkChoice(path, creep, "bodytype", {"meat", "equipment"}, problems);
        if (!creep.attribute("unitlayer")) add(problems, path, creep, "unitlayer", "missing");
    }
    // Also reached when there are creep elements but none of them has a name.
    if (seen.empty()) add(problems, path, root, nullptr, "names no creep kind");
    return problems;
}

DataCheck::Problems DataCheck::checkTowerCatalogue(const std::string& path) {
    Problems problems;
    pugi::xml_document doc;
    if (!open(path, doc, problems)) return problems;
    pugi::xml_node root = doc.document_element();
    checkNumbers(path, root, problems);
    GameBoard::registerUnitClasses();
    const mlFactory* factory = mlSinglton<mlFactory>::shared();
    for (pugi::xml_node kind : root.children()) {
        if (kind.type() != pugi::node_element) continue;
        const std::string name = kind.attribute("name").as_string();
        if (!factory->isRegistered(name)) add(problems, path, kind, "name", quoted(name) + " is not a tower kind");
        std::vector<std::string> prices;
        split(prices, kind.child("cost").attribute("value").as_string());
        // If the cost element is absent, the problem is placed at the kind itself, so that the
        // line still has a path to show.
        if (prices.empty()) add(problems, path, kind.child("cost") ? kind.child("cost") : kind, "value", "no prices");
        for (const std::string& price : prices) {
            double v = 0;
            // NaN is refused by the last comparison, since it is not equal to itself, and infinity
            // by the upper bound. After the first bad price the rest of the list is not looked at.
            if (!fullNumber(price, v) || v < 0 || v > kMaxNumber || v != std::floor(v)) {
                add(problems, path, kind.child("cost"), "value", quoted(price) + " is not a price");
                break;
            }
        }
        // The sell value is a fraction from 0 to 1; the element may be absent, as may the three
        // bars below.
        checkNumber(path, kind.child("sell"), "value", 0, 1, false, false, problems);
        for (const char* bar : {"damage", "firerate", "radius"})
            checkNumber(path, kind.child("infotower").child(bar), "value", 0, 10, false, false, problems);
        const std::string ini = kind.attribute("ini").as_string();
        if (ini.empty()) {
            add(problems, path, kind, "ini", "missing");
            continue;
        }
        // These lines begin with the tower file's own path, not the catalogue's.
        for (const std::string& p : checkTowerFile(ini)) problems.push_back(p);
    }
    checkTowerOrders(path, root, problems);
    return problems;
}

void DataCheck::checkTowerOrders(const std::string& path, const pugi::xml_node& root, Problems& problems) {
    std::vector<std::string> kinds;
    for (pugi::xml_node kind : root.children())
        if (kind.type() == pugi::node_element) kinds.push_back(kind.attribute("name").as_string());
    // Each screen's order names every kind once.
    for (const char* screen : {mlTowersInfo::kOrderBuildMenu, mlTowersInfo::kOrderGarage}) {
        if (!root.attribute(screen)) {
            add(problems, path, root, screen, "missing: the order of the kinds on that screen");
            continue;
        }
        // For kinds a, b, c and the order a, a, d, the result is four lines: a is listed twice, d
        // is not a kind, b and c are missing.
        const std::vector<std::string> order = mlTowersInfo::listOf(root.attribute(screen).as_string());
        std::set<std::string> seen;
        for (const std::string& name : order) {
            if (std::find(kinds.begin(), kinds.end(), name) == kinds.end())
                add(problems, path, root, screen, quoted(name) + " is not a kind of the catalogue");
            else if (!seen.insert(name).second)
                add(problems, path, root, screen, quoted(name) + " is listed twice");
        }
        // seen holds only names that are both listed and in the catalogue, so whatever is not in
        // it was left out of the order.
        for (const std::string& name : kinds)
            if (!seen.count(name)) add(problems, path, root, screen, quoted(name) + " is missing");
    }
    // One factor per garage level for each bonus, none of them taking anything away.
    for (const char* bonus : {"garagebonusradius", "garagebonusfirerate", "garagebonusdamage"}) {
        const std::vector<std::string> factors = mlTowersInfo::listOf(root.attribute(bonus).as_string());
        if (factors.size() != size_t(mlTowersInfo::kGarageLevels)) {
            add(problems, path, root, bonus,
                std::to_string(factors.size()) + " factors for the garage's " +
                    std::to_string(mlTowersInfo::kGarageLevels) + " levels");
            // With the wrong number of factors, the factors themselves are not judged.
            continue;
        }
        for (const std::string& factor : factors) {
            double v = 0;
            if (!fullNumber(factor, v) || v < 1 || v > 10) {
                add(problems, path, root, bonus, quoted(factor) + " is not a factor from 1 to 10");
                break;
            }
        }
    }
}

namespace {

// Every number a tower level holds, with the range a battle can play it in. The towers read these
// and nothing else (mlTower, SimpleTower, the flare gun, the laser, and the effects their shots
// carry), so a file within them cannot stop a battle.
struct NumberRange {
    // The name of a child element in the level table, but of an attribute in the two effects
    // tables. The bounds are inclusive.
    const char* name;
    double low, high;
    bool integer;
};
constexpr double kMaxSeconds = 3600;
// These are checked as optional, so an entry sets the range of a value that is there and does not
// demand one. The shot count starts at 1, so a written zero is refused.
const NumberRange kLevelNumbers[] = {   // <NAME value="..."/> of a level
    {"radiusdamage", 0, 10000, false},
    {"delayoneshoot", 0, kMaxSeconds, false},
    {"anglevelocity", 0, 1000, false},
    {"damagerate", 0, DataCheck::kMaxNumber, false},
    {"countshotssimultaneously", 1, 64, true},
    {"delayshots", 0, kMaxSeconds, false},
    {"chargetime", 0, kMaxSeconds, false},
    {"timeshoot", 0, kMaxSeconds, false},
    {"durationRelaxation", 0, kMaxSeconds, false},
    {"durationCocking", 0, kMaxSeconds, false},
};
// Names are matched with their case, as XML names are: "firerate" would not be found under
// "fireRate".
const NumberRange kPositiveEffects[] = {   // attributes of effects/positive
    {"damage", 0, DataCheck::kMaxNumber, false},      {"armor", 0, DataCheck::kMaxNumber, false},
    {"fireRate", 0, DataCheck::kMaxNumber, false},    {"iceRate", 0, DataCheck::kMaxNumber, false},
    {"electroRate", 0, DataCheck::kMaxNumber, false}, {"velocityRate", 0, 1, false},
    {"fireTime", 0, kMaxSeconds, false},              {"iceTime", 0, kMaxSeconds, false},
    {"electroTime", 0, kMaxSeconds, false},           {"velocityTime", 0, kMaxSeconds, false},
    // Damage over time is divided by the resistances.
    {"fireResist", 0.001, DataCheck::kMaxNumber, false},
    {"electroResist", 0.001, DataCheck::kMaxNumber, false},
    {"iceResist", 0.001, DataCheck::kMaxNumber, false},
};
const NumberRange kNegativeEffects[] = {   // attributes of effects/negative
    {"velocityMoveRate", 0, 1, false},
    {"velocityMoveTimeLeft", 0, kMaxSeconds, false},
    {"armorLowRate", 0, DataCheck::kMaxNumber, false},
    {"armorLowTimeLeft", 0, kMaxSeconds, false},
    {"extendedDamageRate", 0, DataCheck::kMaxNumber, false},
    {"extendedDamageTimeLeft", 0, kMaxSeconds, false},
};

}  // namespace

DataCheck::Problems DataCheck::checkTowerFile(const std::string& path) {
    Problems problems;
    pugi::xml_document doc;
    if (!open(path, doc, problems)) return problems;
    pugi::xml_node root = doc.document_element();
    checkTowerNumbers(path, doc, problems);
    // The loop below counts up to this value, so a missing or unusable maxlevel ends the check;
    // number problems found before it stay in the list.
    if (!checkNumber(path, root, "maxlevel", 1, 5, true, true, problems)) return problems;
    const int maxLevel = root.attribute("maxlevel").as_int();
    for (int level = 1; level <= maxLevel; ++level) {
        const std::string name = "level" + std::to_string(level);
        // With maxlevel 3 and only level1 and level3 in the file, this reports "no element
        // level2".
        if (!root.child(name.c_str())) add(problems, path, root, nullptr, "no element " + name);
    }
    return problems;
}

// Takes a document that is already parsed, so a reader can use it without opening the file again.
// Missing levels are not looked for here.
void DataCheck::checkTowerNumbers(const std::string& path, const pugi::xml_document& doc, Problems& problems) {
    pugi::xml_node root = doc.document_element();
    checkNumbers(path, root, problems);
    for (pugi::xml_node node : root.children()) {
        // Matches by prefix and without regard to maxlevel, so the numbers of a level4 are checked
        // even in a file whose maxlevel is 3.
        if (node.type() != pugi::node_element || std::string(node.name()).compare(0, 5, "level") != 0) continue;
        for (const NumberRange& n : kLevelNumbers)
            checkNumber(path, node.child(n.name), "value", n.low, n.high, n.integer, false, problems);
        // Without an effects element this node is null, its children are null too, and both loops
        // below pass without a problem.
        const pugi::xml_node effects = node.child("effects");
        for (const NumberRange& n : kPositiveEffects)
            checkNumber(path, effects.child("positive"), n.name, n.low, n.high, n.integer, false, problems);
        for (const NumberRange& n : kNegativeEffects)
            checkNumber(path, effects.child("negative"), n.name, n.low, n.high, n.integer, false, problems);
    }
}
