/*
 * Hands the fuzzer's bytes to CheckRecordText as text and aborts when the check fails, so that the
 * fuzzer records the input.
 */
#include <cstdlib>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!bw::fuzz::CheckRecordText({reinterpret_cast<const char*>(data), size})) std::abort();
    return 0;
}
