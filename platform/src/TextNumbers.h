#pragma once
// Reading numbers out of text files and command lines (not part of the platform's interface).

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace text_numbers {

// A whole decimal number and nothing else (leading blanks allowed, as strtol takes them); false
// for an empty text, trailing characters or a value beyond a long.
inline bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace text_numbers
}  // namespace platform
