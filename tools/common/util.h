// Small helpers shared by the content tools: errors, atomic file output, parsing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace isletools {

// Thrown for any bad input or failed output; main() prints it and exits non-zero.
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path` + ".tmp" (creating parent folders). The caller renames
// all temporaries into place with commitFiles() once every output is ready, so a
// failed run never leaves half of its output behind.
std::string writeTemp(const std::string& path, const std::string& bytes);
void commitFiles(const std::vector<std::string>& finalPaths);
void discardTemps(const std::vector<std::string>& finalPaths);

// "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa" (alpha defaults to ff).
struct Colour {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
Colour parseColour(const std::string& text);

// The whole of a tool's main(): runs `run` and turns an escaping error into "<tool>: error: ..." on
// standard error and exit status 1.
int runMain(const char* tool, int (*run)(int, char**), int argc, char** argv);

int parseInt(const std::string& text, const std::string& what);
double parseDouble(const std::string& text, const std::string& what);

// Halves are written as "x.5", whole numbers without a decimal point.
std::string formatHalves(int twice);

std::string xmlEscape(const std::string& text);

}  // namespace isletools
