#pragma once
// Consistency checks: conditions that correct code and correct data always meet. A failed check
// writes the source file, the function and the quoted condition to the log and stops the program.

namespace platform {
[[noreturn]] void checkFailed(const char* file, int line, const char* function, const char* condition);
}

#define PLATFORM_CHECK(cond)                                                          \
    do {                                                                              \
        if (!(cond)) ::platform::checkFailed(__FILE__, __LINE__, __func__, #cond);    \
    } while (0)
