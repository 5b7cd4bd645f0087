// One libFuzzer program per reader: ISLE_FUZZ_TARGET names the reader it drives.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzTargets::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTargets::Target target = FuzzTargets::find(ISLE_FUZZ_TARGET);
    target(data, size);
    return 0;
}
