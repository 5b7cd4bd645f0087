#pragma once
// The platform log: messages go to standard error. Diagnostic messages (`Log::verbose`) are written
// only when verbose logging is on (the `--verbose` option).

#include <cstdarg>
#include <functional>
#include <string>

namespace platform {

class Log {
public:
    // printf-style; a line break is added; control bytes are escaped.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void printv(const char* format, va_list args);
    // Written only when verbose logging is on.
    static void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void verbosev(const char* format, va_list args);

    // `text` with control bytes other than tab and line break written as \xNN, so that a message
    // quoting a broken file cannot drive the terminal.
    static std::string escape(const std::string& text);

    static void setVerbose(bool on);
    static bool isVerbose();

    // While a sink is set, messages go to it (one line each, without the line break) instead of
    // standard error. Failed consistency checks always go to standard error.
    using Sink = std::function<void(const std::string&)>;
    static void setSink(Sink sink);
};

}  // namespace platform
