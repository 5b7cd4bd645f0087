#pragma once
// One action of the player in a battle, as the board carries it out and the battle log keeps it:
// what was asked, never where the finger was. The screens turn taps and keys into commands; the
// board checks each against the rules (price, the level's and the tutorial's exclusions, a free
// place, the waves' state) and carries out those that pass.
//
// The text form, one command per line of a log or an input script ("T cmd ..."):
//
//   start                      the first tap of a battle
//   build KIND PLACE           a tower of KIND on tower place PLACE (its number in the level file)
//   upgrade PLACE              the tower on PLACE one level up
//   sell PLACE                 the tower on PLACE sold
//   select PLACE               the player chose the place or its tower (the tutorial waits for it)
//   dismiss                    the player closed the tutorial's message
//   speed N                    1, 2 or 3 steps of the battle per displayed step
//   pause [settings]           the pause screen (with its settings column)
//   pause card KIND            the pause screen with the card of a creep kind met for the first time
//   resume                     back from the pause screen
//   wave                       the announced wave comes at once, for a bonus
//   target PLACE MODE          the tower on PLACE aims at first|last|strongest|nearest
//   undo                       the last build or upgrade taken back

#include <string>

enum class TargetMode { first, last, strongest, nearest };

class BattleCommand {
public:
    enum class Kind { Start, Build, Upgrade, Sell, Select, Dismiss, Speed, Pause, Resume, Wave, Target, Undo };

    static constexpr int kMaxSpeed = 3;
    // Place numbers a log may name (far more than any level has).
    static constexpr int kMaxPlace = 9999;

    Kind kind = Kind::Start;
    int place = -1;          // Build, Upgrade, Sell, Select, Target
    std::string tower;       // Build: the kind word
    int speed = 1;           // Speed
    bool settings = false;   // Pause: the screen with the settings column
    std::string card;        // Pause: the card of this creep kind, met for the first time
    TargetMode target = TargetMode::first;   // Target

    static BattleCommand start() { return make(Kind::Start); }
    static BattleCommand build(const std::string& kind, int place);
    static BattleCommand upgrade(int place) { return onPlace(Kind::Upgrade, place); }
    static BattleCommand sell(int place) { return onPlace(Kind::Sell, place); }
    static BattleCommand select(int place) { return onPlace(Kind::Select, place); }
    static BattleCommand dismiss() { return make(Kind::Dismiss); }
    static BattleCommand setSpeed(int speed);
    static BattleCommand pause(bool settings);
    static BattleCommand pauseForCard(const std::string& creepKind);
    static BattleCommand resume() { return make(Kind::Resume); }
    static BattleCommand callWave() { return make(Kind::Wave); }
    static BattleCommand setTarget(int place, TargetMode mode);
    static BattleCommand undo() { return make(Kind::Undo); }

    // "build ackack 3"
    std::string toText() const;
    // Reads the text form; false with a short reason. Kind words of towers are checked only for
    // their shape here (the board knows which exist).
    static bool parse(const std::string& text, BattleCommand& out, std::string& error);

    static const char* targetName(TargetMode mode);
    static bool targetFromName(const std::string& name, TargetMode& mode);
    // first → last → strongest → nearest → first
    static TargetMode nextTarget(TargetMode mode);

    bool operator==(const BattleCommand& o) const {
        return kind == o.kind && place == o.place && tower == o.tower && speed == o.speed && settings == o.settings && card == o.card &&
               target == o.target;
    }

private:
    static BattleCommand make(Kind kind) {
        BattleCommand c;
        c.kind = kind;
        return c;
    }
    static BattleCommand onPlace(Kind kind, int place) {
        BattleCommand c = make(kind);
        c.place = place;
        return c;
    }
};
