#pragma once
// The log of one battle: what it takes to play it again exactly — the game version, the level, the
// seed of the game random stream, the garage levels of the tower kinds — and every input event with
// the battle step it came before. A battle is a pure function of these, so resuming a battle is
// replaying its log without drawing, and a replay is the same log played at normal speed.
//
// The text format (docs/battle-log.md) is line based and small enough to attach to a bug report:
//
//   isle-battle-log 2
//   version 0.2.0
//   level 4
//   seed 7
//   garage ackack 0 flaregun 2 firegun 0 tesla 1 laser 0 nitrogen 0
//   difficulty veteran           casual or veteran; a log without the line is a normal battle
//   120 cmd start                STEP cmd COMMAND (BattleCommand's text form)
//   300 cmd build ackack 3
//   2700 end money 250 health 20 wave 3 creeps 4     the step the log was written at, and the state
//
// Logs of format 1 held the player's touches and keys instead of commands; they are still read
// (and played by delivering those events to the screen):
//   120 began 0 300 300          STEP PHASE (began|moved|ended|cancelled) ID X Y [ID X Y ...],
//                                full-size design units
//   900 key back down            STEP key NAME (back|space|char C) down|up
//
// Only whole lines count: a file cut short loses its last partial line and nothing else.

#include <map>
#include <string>
#include <vector>

#include "support/BattleCommand.h"
#include "support/Difficulty.h"

class BattleLog {
public:
    struct Event {
        enum class Kind { Began, Moved, Ended, Cancelled, KeyDown, KeyUp, Command };
        struct Finger {
            int id = 0;
            float x = 0, y = 0;   // full-size design units
            bool operator==(const Finger& o) const { return id == o.id && x == o.x && y == o.y; }
        };
        unsigned step = 0;
        Kind kind = Kind::Began;
        std::vector<Finger> fingers;   // the touches of one event (most events have one)
        std::string key;               // "back", "space", or "char" + the character
        BattleCommand command{};       // Kind::Command
        bool isTouch() const { return kind == Kind::Began || kind == Kind::Moved || kind == Kind::Ended || kind == Kind::Cancelled; }
        bool operator==(const Event& o) const {
            return step == o.step && kind == o.kind && fingers == o.fingers && key == o.key && command == o.command;
        }
    };
    // The state the battle had at the step the log was written, to check a replay against.
    struct End {
        bool present = false;
        unsigned step = 0;
        int money = 0, health = 0, wave = 0, creeps = 0;
    };

    // The format this game writes; it reads kFormat and kTouchFormat.
    static constexpr int kFormat = 2;
    static constexpr int kTouchFormat = 1;
    // Upper bounds of what a log may hold, so a damaged or hostile file cannot ask for the moon.
    static constexpr size_t kMaxEvents = 2000000;
    static constexpr size_t kMaxFingers = 32;
    // Long enough for every line the log itself writes (32 fingers, a full garage line).
    static constexpr size_t kMaxLine = 2048;
    static constexpr unsigned kMaxStep = 45u * 60u * 60u * 24u;   // a day of play
    static constexpr size_t kMaxBytes = 64u * 1024u * 1024u;     // a file larger is not read

    int format = kFormat;
    std::string version;
    int level = -1;
    long seed = 0;
    std::map<std::string, int> garage;
    Difficulty::Level difficulty = Difficulty::normal;
    std::vector<Event> events;
    End end;

    // A log of touches and keys (format 1), played through the screen rather than the board.
    bool isTouchLog() const { return format == kTouchFormat; }

    // The log as text in its format, with the end line when `end.present`.
    std::string toText() const;
    // Reads a log; false with a one-line reason (line number included) when it is not one. A last
    // line without its line break is dropped, as a write cut short would leave it.
    bool parse(const std::string& text, std::string& error);

    // The step the log reaches: the end line's, else the step after the last event.
    unsigned lastStep() const;

    bool operator==(const BattleLog& o) const {
        return format == o.format && version == o.version && level == o.level && seed == o.seed && garage == o.garage && difficulty == o.difficulty && events == o.events &&
               end.present == o.end.present && end.step == o.end.step && end.money == o.end.money &&
               end.health == o.end.health && end.wave == o.end.wave && end.creeps == o.end.creeps;
    }
};
