/*
 * Plays a text script of timed touches, keys, text and commands into an event dispatcher. parse()
 * turns the lines into events in time order, two for a tap, and load() does the same from a file.
 * feed() is then called once a frame with the clock; it sends what is due and moves m_next along.
 * A tap's release carries the time -1 until its press has been sent, and only then gets a real
 * one.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "TextNumbers.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {

namespace {

// The whole word must be a finite number: "1.5x" fails at the end check, "nan" at isfinite() and
// "1e999" through errno. `out` is left alone on failure.
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A finger id: a whole number from 0 to 1,000,000.
bool toId(const std::string& s, int& out) {
    long v = 0;
    if (!text_numbers::parseLong(s, v) || v < 0 || v > 1000000) return false;
    out = int(v);
    return true;
}

// The line as an error shows it: long lines cut (the whole message is escaped).
std::string printable(const std::string& line) { return line.size() > 120 ? line.substr(0, 120) + "..." : line; }

}  // namespace

bool InputScript::parse(const std::string& text, const std::string& name, std::string& error) {
    m_events.clear();
    m_next = 0;
    // A byte-order mark that some editors put first is no part of the script.
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    double lastTime = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so an error names the line an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        // Drops the events read so far, so a script with one bad line plays nothing at all; it
        // returns false so that callers can return its result directly.
        auto fail = [&](const std::string& why) {
            error = Log::escape(name + ":" + std::to_string(number) + ": " + why + ": '" + printable(line) + "'");
            m_events.clear();
            return false;
        };
        // Room for two is asked because a tap adds two events. With a limit of 10, nine events
        // already refuse another line, even one that would add a single event.
        if (m_events.size() + 2 > kMaxEvents) return fail("more events than a script may hold (" + std::to_string(kMaxEvents) + ")");
        Event e;
        e.line = number;
        // Negative times are refused, which keeps -1 free as the mark of a tap's release.
        if (w.size() < 2 || !toDouble(w[0], e.time) || e.time < 0 || e.time > 1e9)
            return fail("expected a time in seconds and an event");
        // Equal times are fine and are played in file order.
        if (e.time < lastTime) return fail("the time goes back (events are written in time order)");
        lastTime = e.time;
        const std::string& kind = w[1];
        double x = 0, y = 0;
        if (kind == "tap") {
            if (w.size() != 4 || !toDouble(w[2], x) || !toDouble(w[3], y)) return fail("expected 'T tap X Y'");
            e.kind = Event::Kind::Down;
            // Taps use finger 0, so a script that holds finger 0 down at the same time would mix
            // the two up.
            e.id = 0;
            e.location = Vec2(float(x), float(y));
            m_events.push_back(e);
            e.kind = Event::Kind::Up;
            e.time = -1;   // one frame after the press; fixed up in feed()
            m_events.push_back(e);
            m_events.back().text = "tap";
            continue;
        }
        if (kind == "down" || kind == "move" || kind == "up") {
            if (w.size() != 5 || !toId(w[2], e.id) || !toDouble(w[3], x) || !toDouble(w[4], y))
                return fail("expected 'T " + kind + " ID X Y'");
            e.kind = kind == "down" ? Event::Kind::Down : kind == "move" ? Event::Kind::Move : Event::Kind::Up;
            e.location = Vec2(float(x), float(y));
        } else if (kind == "key") {
            // The back key, the space bar, or one printable character ("T key f").
            if (w.size() != 3 || !(w[2] == "back" || w[2] == "space" || (w[2].size() == 1 && w[2][0] > ' ' && w[2][0] < 127)))
                return fail("expected 'T key back', 'T key space' or 'T key C'");
            e.kind = Event::Kind::Key;
            e.text = w[2];
        } else if (kind == "cmd") {
            std::string rest;
            // The words are joined with single spaces, so "cmd go   left" gives "go left"; a text
            // event keeps its inner spacing.
            for (size_t i = 2; i < w.size(); ++i) rest += (i > 2 ? " " : "") + w[i];
            if (rest.empty()) return fail("expected 'T cmd COMMAND'");
            e.kind = Event::Kind::Command;
            e.text = rest;
        } else if (kind == "text") {
            // Everything after the keyword, as written.
            size_t pos = line.find("text");
            // Only a number stands before the keyword, so the first "text" in the line is the
            // keyword, even when the string contains the word again.
            std::string rest = line.substr(pos + 4);
            size_t start = rest.find_first_not_of(" \t");
            if (start == std::string::npos) return fail("expected 'T text STRING'");
            e.kind = Event::Kind::Text;
            e.text = rest.substr(start);
        } else {
            return fail("unknown event '" + kind + "'");
        }
        m_events.push_back(e);
    }
    // Taps' releases sit right after their presses; order the rest by time, keeping file order.
    std::vector<Event> sorted;
    // Releases with time -1 are kept out of the sort, where they would all move to the front, and
    // are put back behind their presses. With times 1, 2, -1, 3 the order holds indices 0, 1 and
    // 3, and index 2 follows 1.
    std::vector<std::pair<double, size_t>> order;
    for (size_t i = 0; i < m_events.size(); ++i)
        if (m_events[i].time >= 0) order.push_back({m_events[i].time, i});
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<double, size_t>& a, const std::pair<double, size_t>& b) { return a.first < b.first; });
    for (auto& o : order) {
        sorted.push_back(m_events[o.second]);
        if (o.second + 1 < m_events.size() && m_events[o.second + 1].time < 0) sorted.push_back(m_events[o.second + 1]);
    }
    m_events.swap(sorted);
    return true;
}

// The path is opened as given, not looked up among the game's files, and it names the script in
// parse errors.
bool InputScript::load(const std::string& path, std::string& error) {
    std::string text;
    bool tooLarge = false;
    if (!FileUtils::readNamedFile(path, text, kMaxBytes, &tooLarge)) {
        error = Log::escape("cannot read the input script " + path +
                            (tooLarge ? ": larger than " + std::to_string(kMaxBytes >> 20) + " MB" : std::string()));
        return false;
    }
    return parse(text, path, error);
}

// Expects a clock that moves forward. All events that have become due since the last call are sent
// in this one, so a slow frame delays input but loses none.
void InputScript::feed(double time, double frameInterval, EventDispatcher& dispatcher) {
    // A small tolerance so that "1.0" is due on the frame whose clock reads 0.99999…
    const double due = time + frameInterval * 1e-3;
    while (m_next < m_events.size()) {
        Event& e = m_events[m_next];
        // The events are in order, so the first that is not due ends the call.
        if (e.time < 0 || e.time > due) return;
        switch (e.kind) {
            case Event::Kind::Down: dispatcher.dispatchTouch(EventDispatcher::TouchPhase::Began, e.id, e.location); break;
            case Event::Kind::Move: dispatcher.dispatchTouch(EventDispatcher::TouchPhase::Moved, e.id, e.location); break;
            case Event::Kind::Up: dispatcher.dispatchTouch(EventDispatcher::TouchPhase::Ended, e.id, e.location); break;
            case Event::Kind::Key: {
                // A key is pressed and released within the same frame, unlike a tap.
                const KeyCode key = e.text == "back" ? KeyCode::Back : e.text == "space" ? KeyCode::Space : KeyCode::Character;
                const char c = key == KeyCode::Character ? e.text[0] : 0;
                dispatcher.dispatchKey(key, c, true);
                dispatcher.dispatchKey(key, c, false);
                break;
            }
            case Event::Kind::Text: dispatcher.dispatchText(e.text); break;
            case Event::Kind::Command: dispatcher.dispatchCommand(e.text); break;
        }
        // For a tap at 2.0 sent on the frame at 2.0 with an interval of 0.02, the release is set
        // to 2.02. It is then the next event and not yet due, so the loop stops there, and events
        // behind it wait until it has gone.
        ++m_next;
        // The release of a tap comes on the frame after its press.
        if (m_next < m_events.size() && m_events[m_next].time < 0) m_events[m_next].time = time + frameInterval;
    }
}

}  // namespace platform
