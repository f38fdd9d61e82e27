#pragma once

namespace bw::bench {

// Heap allocations made through operator new since the program started.
long long AllocationCount();

}  // namespace bw::bench
