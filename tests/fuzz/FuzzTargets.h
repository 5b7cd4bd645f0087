#pragma once
// The readers of outside data, each as one function from bytes to nothing: what the fuzzers drive
// (tools/fuzz.sh) and what the regression test replays for every input that once failed
// (tests/data/fuzz/<target>/). A target must return for any input: no crash, no sanitizer report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzTargets {
public:
    using Target = void (*)(const uint8_t* data, size_t size);
    struct Entry {
        const char* name;
        Target run;
    };
    static const std::vector<Entry>& all();
    // The target of that name, or null.
    static Target find(const std::string& name);

    // Services the targets need, once per process: the shipped resources for the catalogues that
    // the level check reads, and a scratch folder for readers that take a file.
    static void setUp();
    // The scratch file `name` (e.g. "ini/creeps.xml") holding `data`; its packaged name is `name`.
    static std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

    static void level(const uint8_t* data, size_t size);
    static void creeps(const uint8_t* data, size_t size);
    static void towers(const uint8_t* data, size_t size);
    static void towerFile(const uint8_t* data, size_t size);
    static void locations(const uint8_t* data, size_t size);
    static void sheet(const uint8_t* data, size_t size);
    static void font(const uint8_t* data, size_t size);
    static void language(const uint8_t* data, size_t size);
    static void settings(const uint8_t* data, size_t size);
    static void input(const uint8_t* data, size_t size);
    static void battleLog(const uint8_t* data, size_t size);
};
