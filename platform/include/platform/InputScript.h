#pragma once
// Timed input read from a text file, one event per line:
//   T tap X Y | T down ID X Y | T move ID X Y | T up ID X Y | T key back | T text STRING |
//   T cmd WORDS (a command of the game, handed to the dispatcher's command handler as written)
// T in seconds of game time (frames × 1/45 s from the start of the run), X Y in design units. Empty
// lines and lines starting with '#' are skipped. A tap is a press at T and a release one frame later.

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class EventDispatcher;

class InputScript {
public:
    struct Event {
        enum class Kind { Down, Move, Up, Key, Text, Command };
        double time = 0;
        Kind kind = Kind::Down;
        int id = 0;
        Vec2 location;
        std::string text;
        int line = 0;
    };

    // What a script may hold, as for a battle log: a larger file is not read (a device such as
    // /dev/zero stops there too), and a script of more events is refused.
    static constexpr size_t kMaxBytes = 64u * 1024u * 1024u;
    static constexpr size_t kMaxEvents = 2000000;

    // On a malformed line returns false with "FILE:LINE: message" in `error`.
    bool parse(const std::string& text, const std::string& name, std::string& error);
    bool load(const std::string& path, std::string& error);

    // Dispatches every event due at or before `time` (in time order, then file order).
    void feed(double time, double frameInterval, EventDispatcher& dispatcher);
    bool finished() const { return m_next >= m_events.size(); }
    const std::vector<Event>& events() const { return m_events; }

private:
    std::vector<Event> m_events;
    size_t m_next = 0;
};

}  // namespace platform
