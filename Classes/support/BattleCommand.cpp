/*
 * Turns battle commands into one line of text and back. toText and parse share the word tables, so
 * a command with valid fields reads back as it was written. parse splits the line into words,
 * finds the kind by the first and checks the rest by that kind's own rule. The builders fill in
 * fields without checking them; the checks are in parse.
 */
#include "support/BattleCommand.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

struct Name {
    BattleCommand::Kind kind;
    const char* word;
};
// Serves both directions. A kind without an entry is written as "?", which parse refuses, so a new
// kind needs a line here as well as its cases in toText and parse.
const Name kNames[] = {
    {BattleCommand::Kind::Start, "start"},   {BattleCommand::Kind::Build, "build"},
    {BattleCommand::Kind::Upgrade, "upgrade"}, {BattleCommand::Kind::Sell, "sell"},
    {BattleCommand::Kind::Select, "select"}, {BattleCommand::Kind::Dismiss, "dismiss"},
    {BattleCommand::Kind::Speed, "speed"},   {BattleCommand::Kind::Pause, "pause"},
    {BattleCommand::Kind::Resume, "resume"}, {BattleCommand::Kind::Wave, "wave"},
    {BattleCommand::Kind::Target, "target"}, {BattleCommand::Kind::Undo, "undo"},
};

// The index is the numeric value of TargetMode, so the order must match the enum. The count of 4
// is repeated in targetFromName and nextTarget.
const char* const kTargetNames[] = {"first", "last", "strongest", "nearest"};

const char* wordOf(BattleCommand::Kind kind) {
    for (const Name& n : kNames)
        if (n.kind == kind) return n.word;
    return "?";
}

// The length limit keeps the number small before it is converted, and the end check refuses
// trailing characters: "12" gives 12, "12a" fails. out is written on success alone.
bool toPlace(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > BattleCommand::kMaxPlace) return false;
    out = int(v);
    return true;
}

// A tower or creep kind word: lower-case letters, digits and underscores, as the catalogues write
// them.
bool kindWord(const std::string& s) {
    // Having no spaces keeps the kind a single word, which parse relies on when it counts words.
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

// The kind is stored as given: "big gun" at place 3 would be written as "build big gun 3", four
// words that parse refuses.
BattleCommand BattleCommand::build(const std::string& kind, int place) {
    BattleCommand c = onPlace(Kind::Build, place);
    c.tower = kind;
    return c;
}

BattleCommand BattleCommand::setSpeed(int speed) {
    BattleCommand c = make(Kind::Speed);
    c.speed = speed;
    return c;
}

BattleCommand BattleCommand::pause(bool settings) {
    BattleCommand c = make(Kind::Pause);
    c.settings = settings;
    return c;
}

BattleCommand BattleCommand::pauseForCard(const std::string& creepKind) {
    BattleCommand c = make(Kind::Pause);
    c.card = creepKind;
    return c;
}

BattleCommand BattleCommand::setTarget(int place, TargetMode mode) {
    BattleCommand c = onPlace(Kind::Target, place);
    c.target = mode;
    return c;
}

const char* BattleCommand::targetName(TargetMode mode) { return kTargetNames[int(mode)]; }

bool BattleCommand::targetFromName(const std::string& name, TargetMode& mode) {
    for (int i = 0; i < 4; ++i)
        if (name == kTargetNames[i]) {
            mode = TargetMode(i);
            return true;
        }
    return false;
}

// Steps through the modes in table order and wraps: nearest is 3, and (3 + 1) % 4 is 0, which is
// first.
TargetMode BattleCommand::nextTarget(TargetMode mode) { return TargetMode((int(mode) + 1) % 4); }

std::string BattleCommand::toText() const {
    std::string out = wordOf(kind);
    switch (kind) {
        case Kind::Build: out += " " + tower + " " + std::to_string(place); break;
        case Kind::Upgrade:
        case Kind::Sell:
        case Kind::Select: out += " " + std::to_string(place); break;
        case Kind::Speed: out += " " + std::to_string(speed); break;
        case Kind::Pause:
            // settings wins if both fields are set; pause() and pauseForCard() each set just one
            // of them.
            if (settings) out += " settings";
            else if (!card.empty()) out += " card " + card;
            break;
        case Kind::Target: out += " " + std::to_string(place) + " " + targetName(target); break;
        default: break;
    }
    return out;
}

bool BattleCommand::parse(const std::string& text, BattleCommand& out, std::string& error) {
    std::istringstream words(text);
    // Reading stops at eight words, which bounds the work on a long line. The longest command has
    // three, so a line cut off here still fails its word count.
    std::vector<std::string> w;
    std::string word;
    while (words >> word && w.size() < 8) w.push_back(word);
    if (w.empty()) {
        error = "expected a command";
        return false;
    }
    // Filled in step by step and copied to out at the very end, so a failed parse leaves the
    // caller's command as it was.
    BattleCommand c;
    bool known = false;
    for (const Name& n : kNames)
        if (w[0] == n.word) {
            c.kind = n.kind;
            known = true;
        }
    if (!known) {
        // Clipped so that a long first word cannot swell the message.
        error = "unknown command '" + w[0].substr(0, 32) + "'";
        return false;
    }
    auto fail = [&](const char* usage) {
        error = std::string("expected '") + usage + "'";
        return false;
    };
    switch (c.kind) {
        case Kind::Build:
            if (w.size() != 3 || !kindWord(w[1]) || !toPlace(w[2], c.place)) return fail("build KIND PLACE");
            c.tower = w[1];
            break;
        case Kind::Upgrade:
            if (w.size() != 2 || !toPlace(w[1], c.place)) return fail("upgrade PLACE");
            break;
        case Kind::Sell:
            if (w.size() != 2 || !toPlace(w[1], c.place)) return fail("sell PLACE");
            break;
        case Kind::Select:
            if (w.size() != 2 || !toPlace(w[1], c.place)) return fail("select PLACE");
            break;
        case Kind::Speed:
            // The size is tested before the character is read. A speed is a single digit, so "2"
            // gives 2 while "02" and "10" are refused.
            if (w.size() != 2 || w[1].size() != 1 || w[1][0] < '1' || w[1][0] > char('0' + kMaxSpeed))
                return fail("speed 1|2|3");
            c.speed = w[1][0] - '0';
            break;
        case Kind::Pause:
            // The card form is tried first. If its kind word is bad, as in "pause card Tank" with
            // its capital, the three words fail the next test and give the usage error.
            if (w.size() == 3 && w[1] == "card" && kindWord(w[2])) {
                c.card = w[2];
                break;
            }
            if (w.size() > 2 || (w.size() == 2 && w[1] != "settings")) return fail("pause [settings] | pause card KIND");
            // Two words at this point can only be "pause settings", since the test above has
            // refused any other second word.
            c.settings = w.size() == 2;
            break;
        case Kind::Target:
            if (w.size() != 3 || !toPlace(w[1], c.place) || !targetFromName(w[2], c.target))
                return fail("target PLACE first|last|strongest|nearest");
            break;
        default:
            if (w.size() != 1) {
                error = "'" + w[0] + "' takes nothing after it";
                return false;
            }
            break;
    }
    out = c;
    return true;
}
