#pragma once
// Counts heap allocations made through the global operator new, for "no allocation per frame" checks.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
