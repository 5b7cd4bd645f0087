/*
 * Writes a battle log as lines of text and reads it back, with word counts and number ranges
 * checked on the way in. Reading sorts each line into a header entry, the end line, a command, a
 * key or a touch. Header lines after the first may come in any order, but the required ones must
 * all stand before the first event. A failed read leaves a default log and a message with the line
 * number, never half a battle.
 */
#include "support/BattleLog.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

const char* const kMagic = "isle-battle-log";

// parse spells out the same words on its own, so a change here must be made there too.
const char* phaseName(BattleLog::Event::Kind k) {
    switch (k) {
        case BattleLog::Event::Kind::Began: return "began";
        case BattleLog::Event::Kind::Moved: return "moved";
        case BattleLog::Event::Kind::Ended: return "ended";
        case BattleLog::Event::Kind::Cancelled: return "cancelled";
        case BattleLog::Event::Kind::KeyDown: return "down";
        case BattleLog::Event::Kind::KeyUp: return "up";
        case BattleLog::Event::Kind::Command: return "cmd";
    }
    return "?";
}

// Nine significant digits are enough for a 32-bit float to be read back as the same value.
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", double(v));
    return buffer;
}

// Takes the whole word or nothing: for "12x" strtol stops at the x, and the word is refused. errno
// is cleared first because strtol sets it on overflow but does not reset it. On failure `out`
// keeps its value.
bool toLong(const std::string& s, long lo, long hi, long& out) {
    if (s.empty() || s.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty() || s.size() > 40) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    // strtof also reads "nan" and "inf" to their end without an error, hence the test for a finite
    // value.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e6f) return false;
    out = v;
    return true;
}

// A character key is "char" plus one visible ASCII character, such as "charp". Space has its own
// word because parse splits lines at blanks and would lose it.
bool validKey(const std::string& key) {
    if (key == "back" || key == "space") return true;
    return key.size() == 5 && key.compare(0, 4, "char") == 0 && key[4] > ' ' && key[4] < 127;
}

// The first word of a header line.
bool isHeaderWord(const std::string& word) {
    // A header word parse handles must be listed here too, or its line would still be taken after
    // the first event and change the battle's setup.
    for (const char* header : {kMagic, "version", "level", "seed", "garage", "difficulty"})
        if (word == header) return true;
    return false;
}

}  // namespace

// For parse to take the result back, version must be one word without blanks and level 0 to 9999;
// the default -1 is refused.
std::string BattleLog::toText() const {
    std::string out;
    out += std::string(kMagic) + " " + std::to_string(format) + "\n";
    out += "version " + version + "\n";
    out += "level " + std::to_string(level) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "garage";
    for (const auto& g : garage) out += " " + g.first + " " + std::to_string(g.second);
    out += "\n";
    // Written only when it is not normal, so that a normal battle's log reads as it always has.
    if (difficulty != Difficulty::normal) out += std::string("difficulty ") + Difficulty::name(difficulty) + "\n";
    for (const Event& e : events) {
        out += std::to_string(e.step) + " ";
        if (e.kind == Event::Kind::Command) {
            out += "cmd " + e.command.toText();
        } else if (e.isTouch()) {
            out += phaseName(e.kind);
            for (const Event::Finger& f : e.fingers) out += " " + std::to_string(f.id) + " " + number(f.x) + " " + number(f.y);
        } else {
            out += "key " + e.key + " " + phaseName(e.kind);
        }
        out += "\n";
    }
    if (end.present) {
        out += std::to_string(end.step) + " end money " + std::to_string(end.money) + " health " +
               std::to_string(end.health) + " wave " + std::to_string(end.wave) + " creeps " +
               std::to_string(end.creeps) + "\n";
    }
    return out;
}

bool BattleLog::parse(const std::string& text, std::string& error) {
    *this = BattleLog();
    // Only whole lines: what follows the last line break is a write cut short.
    const size_t whole = text.rfind('\n');
    std::istringstream in(whole == std::string::npos ? std::string() : text.substr(0, whole + 1));
    std::string line;
    int number = 0;
    // Required lines seen so far: the first line, version, level, seed, garage. Difficulty has no
    // flag, as its line may be missing.
    bool header[5] = {false, false, false, false, false};
    bool body = false;   // an event or the end line has been read: the header is over
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        *this = BattleLog();
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.size() > kMaxLine) return fail("line too long");
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        if (w.empty()) continue;
        if (body && isHeaderWord(w[0])) return fail("'" + w[0] + "' belongs to the header, before the first event");
        if (number == 1 || !header[0]) {
            long format = 0;
            if (w.size() != 2 || w[0] != kMagic || !toLong(w[1], 0, 1000, format)) return fail("not a battle log");
            if (format != kFormat && format != kTouchFormat)
                return fail("battle log format " + w[1] + ", this game reads " + std::to_string(kTouchFormat) + " and " +
                            std::to_string(kFormat));
            // The local `format` hides the member, hence `this->`.
            this->format = int(format);
            header[0] = true;
            continue;
        }
        if (w[0] == "version") {
            if (w.size() != 2) return fail("expected 'version V'");
            version = w[1];
            header[1] = true;
            continue;
        }
        if (w[0] == "level") {
            long v = 0;
            if (w.size() != 2 || !toLong(w[1], 0, 9999, v)) return fail("expected 'level N'");
            level = int(v);
            header[2] = true;
            continue;
        }
        if (w[0] == "seed") {
            long v = 0;
            // The 32-bit range is spelled out because long is wider on some platforms, and a log
            // must read the same on all of them.
            if (w.size() != 2 || !toLong(w[1], -2147483648L, 2147483647L, v)) return fail("expected 'seed N'");
            seed = v;
            header[3] = true;
            continue;
        }
        if (w[0] == "garage") {
            // The word itself plus pairs makes an odd count, at most 1 + 2 * 20 = 41. A bare
            // "garage" passes: toText writes an empty map that way.
            if (w.size() % 2 != 1 || w.size() > 41) return fail("expected 'garage KIND LEVEL ...'");
            for (size_t i = 1; i + 1 < w.size(); i += 2) {
                long v = 0;
                if (w[i].size() > 32 || !toLong(w[i + 1], 0, 99, v)) return fail("bad garage level of '" + w[i] + "'");
                garage[w[i]] = int(v);
            }
            // One line cannot reach this; several garage lines add up in the same map.
            if (garage.size() > 20) return fail("too many garage entries");
            header[4] = true;
            continue;
        }
        if (w[0] == "difficulty") {
            if (w.size() != 2 || !Difficulty::fromName(w[1], difficulty))
                return fail("expected 'difficulty casual|normal|veteran'");
            continue;
        }
        if (!(header[1] && header[2] && header[3] && header[4])) return fail("the header is incomplete");
        if (end.present) return fail("nothing may follow the end line");
        body = true;
        long step = 0;
        if (!toLong(w[0], 0, long(kMaxStep), step)) return fail("expected a step number");
        // Equal steps pass, since several events may come before the same step. The end line goes
        // through this check as well.
        if (!events.empty() && unsigned(step) < events.back().step) return fail("steps go backwards");
        if (w.size() >= 2 && w[1] == "end") {
            long v[4];
            if (w.size() != 10 || w[2] != "money" || w[4] != "health" || w[6] != "wave" || w[8] != "creeps" ||
                !toLong(w[3], -2147483647L, 2147483647L, v[0]) || !toLong(w[5], -2147483647L, 2147483647L, v[1]) ||
                !toLong(w[7], 0, 100000, v[2]) || !toLong(w[9], 0, 100000000, v[3]))
                return fail("expected 'STEP end money M health H wave W creeps C'");
            end.present = true;
            end.step = unsigned(step);
            end.money = int(v[0]);
            end.health = int(v[1]);
            end.wave = int(v[2]);
            end.creeps = int(v[3]);
            continue;
        }
        // Stands after the end line's branch, so a log with exactly kMaxEvents events can still be
        // closed.
        if (events.size() >= kMaxEvents) return fail("too many events");
        Event e;
        e.step = unsigned(step);
        if (w.size() >= 2 && w[1] == "cmd") {
            if (format == kTouchFormat) return fail("a format 1 log holds no commands");
            // Only a number stands before it, so the first "cmd" is the word itself: "300 cmd
            // build ackack 3" hands over " build ackack 3".
            const size_t at = line.find("cmd");
            std::string why;
            if (!BattleCommand::parse(line.substr(at + 3), e.command, why)) return fail(why);
            e.kind = Event::Kind::Command;
        } else if (w.size() == 4 && w[1] == "key") {
            if (!validKey(w[2])) return fail("unknown key '" + w[2] + "'");
            if (w[3] != "down" && w[3] != "up") return fail("expected 'down' or 'up'");
            e.kind = w[3] == "down" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
            e.key = w[2];
        } else if (w.size() >= 5 && (w.size() - 2) % 3 == 0 && (w.size() - 2) / 3 <= kMaxFingers) {
            // Two words plus three per finger: 5 words are one finger, 8 are two, 98 the limit of
            // 32.
            if (w[1] == "began") e.kind = Event::Kind::Began;
            else if (w[1] == "moved") e.kind = Event::Kind::Moved;
            else if (w[1] == "ended") e.kind = Event::Kind::Ended;
            else if (w[1] == "cancelled") e.kind = Event::Kind::Cancelled;
            else return fail("unknown event '" + w[1] + "'");
            for (size_t i = 2; i + 2 < w.size(); i += 3) {
                long id = 0;
                Event::Finger f;
                if (!toLong(w[i], 0, 1000, id) || !toFloat(w[i + 1], f.x) || !toFloat(w[i + 2], f.y))
                    return fail("expected 'STEP " + w[1] + " ID X Y'");
                f.id = int(id);
                e.fingers.push_back(f);
            }
        } else {
            return fail("expected an event");
        }
        events.push_back(e);
    }
    if (!header[0]) {
        number = 1;
        return fail("not a battle log");
    }
    // Catches a log that stops inside its header, which the check in the loop misses. A full
    // header without events is a valid log.
    if (!(header[1] && header[2] && header[3] && header[4])) return fail("the header is incomplete");
    return true;
}

// An event comes before its step, which is then still to be played: a last event at 120 gives 121.
// The end line's step is taken as it stands.
unsigned BattleLog::lastStep() const {
    if (end.present) return end.step;
    return events.empty() ? 0 : events.back().step + 1;
}
