/*
 * Gives the tools their shared error path, two-step file output, number and colour parsing, and
 * text formatting. Output goes through writeTemp for each file and then one commitFiles call, or
 * discardTemps after a failure; the ".tmp" suffix ties the three together and must stay the same
 * in all. Bad input is thrown as ToolError, which runMain turns into a message and an exit status.
 */
#include "util.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace isletools {

std::string writeTemp(const std::string& path, const std::string& bytes) {
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw ToolError("cannot create folder " + target.parent_path().string() + ": " + ec.message());
  }
  std::string temp = path + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) throw ToolError("cannot write " + temp);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show only now. The stream has to be tested
  // after this and not just after write.
  out.close();
  if (!out) {
    fs::remove(temp, ec);
    throw ToolError("cannot write " + temp);
  }
  return temp;
}

void commitFiles(const std::vector<std::string>& finalPaths) {
  for (const auto& p : finalPaths) {
    std::error_code ec;
    fs::rename(p + ".tmp", p, ec);
    if (ec) {
      discardTemps(finalPaths);
      throw ToolError("cannot move " + p + ".tmp into place: " + ec.message());
    }
  }
}

// Errors are ignored on purpose of the error_code: a temporary that was never written, or is
// already renamed, is no reason to throw during clean-up.
void discardTemps(const std::vector<std::string>& finalPaths) {
  for (const auto& p : finalPaths) {
    std::error_code ec;
    fs::remove(p + ".tmp", ec);
  }
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Colour parseColour(const std::string& text) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6 && s.size() != 8) throw ToolError("bad colour '" + text + "' (want rrggbb or rrggbbaa)");
  uint8_t v[4] = {0, 0, 0, 255};
  // Reads two digits at a time: "ff8000" fills v[0] to v[2] with 255, 128 and 0, and v[3] keeps
  // its 255.
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) throw ToolError("bad colour '" + text + "' (want rrggbb or rrggbbaa)");
    v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Colour{v[0], v[1], v[2], v[3]};
}

int parseInt(const std::string& text, const std::string& what) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // The text must be used up to its end, so "12px" is refused. The empty text needs its own test,
  // because there the end is reached without any digit.
  if (text.empty() || *end != '\0' || errno != 0 || v < -1000000 || v > 1000000)
    throw ToolError("bad " + what + " '" + text + "' (want a whole number)");
  return static_cast<int>(v);
}

double parseDouble(const std::string& text, const std::string& what) {
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The range is written as a negated "inside" test so that NaN, which fails every comparison, is
  // refused too.
  if (text.empty() || *end != '\0' || errno != 0 || !(v > -1e6 && v < 1e6))
    throw ToolError("bad " + what + " '" + text + "' (want a number)");
  return v;
}

std::string formatHalves(int twice) {
  // The sign is kept apart because -1 / 2 is 0 in integers and would lose it: -1 must give "-0.5".
  std::string sign = twice < 0 ? "-" : "";
  int a = twice < 0 ? -twice : twice;
  std::string s = sign + std::to_string(a / 2);
  if (a % 2) s += ".5";
  if (s == "-0") s = "0";
  return s;
}

// Works one character at a time, so the '&' of an inserted entity is not escaped again.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Catches what derives from std::exception, ToolError included; otherwise the tool's own return
// value passes through.
int runMain(const char* tool, int (*run)(int, char**), int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: error: %s\n", tool, e.what());
    return 1;
  }
}

}  // namespace isletools
