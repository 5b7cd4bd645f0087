/*
 * Formats messages, escapes control characters and writes each in one piece to stderr, or hands it
 * to the sink if one is set. The print functions all end in printv(); the verbose ones get there
 * only while g_verbose is on. checkFailed() uses the same path for its last message before it
 * aborts the process.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/Check.h"

namespace platform {

namespace {
std::atomic<bool> g_verbose{false};
Log::Sink g_sink;
}

std::string Log::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // c is unsigned so that the bytes of UTF-8 text from 0x80 up do not count as below 0x20.
        // An escape character becomes the four characters \x1B.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

void Log::printv(const char* format, va_list args) {
    // One write per message so that lines from several threads do not interleave.
    char buffer[2048];
    int n = std::vsnprintf(buffer, sizeof(buffer) - 1, format, args);
    if (n < 0) return;
    // vsnprintf returns the length of the full text, not of what it stored. Given 2047 bytes
    // including the terminator, it stores at most 2046 characters, so a message of 5000 is cut to
    // that.
    size_t len = static_cast<size_t>(n) < sizeof(buffer) - 1 ? static_cast<size_t>(n) : sizeof(buffer) - 2;
    std::string line = escape(std::string(buffer, len));
    if (g_sink) {
        g_sink(line);
        return;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printv(format, args);
    va_end(args);
}

void Log::verbosev(const char* format, va_list args) {
    if (g_verbose.load()) printv(format, args);
}

void Log::verbose(const char* format, ...) {
    if (!g_verbose.load()) return;
    va_list args;
    va_start(args, format);
    printv(format, args);
    va_end(args);
}

void Log::setVerbose(bool on) { g_verbose.store(on); }
void Log::setSink(Sink sink) { g_sink = std::move(sink); }
bool Log::isVerbose() { return g_verbose.load(); }

void checkFailed(const char* file, int line, const char* function, const char* condition) {
    // Without a sink the message goes straight to stderr, which is flushed before abort() ends the
    // process.
    g_sink = nullptr;
    Log::print("Consistency check failed: file %s, line %d, function %s: \"%s\"", file, line, function,
               condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
