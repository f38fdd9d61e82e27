#include <cstdlib>

#include "engine/data/AssetDatabase.h"
#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Template paths in the input must not reach real files.
    bw::AssetDatabase::SetRoot("/nonexistent-bw-fuzz-root");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!bw::fuzz::CheckDesignerText({reinterpret_cast<const char*>(data), size})) std::abort();
    return 0;
}
