#pragma once

#include <cstdint>

// Counts the program's calls of the global operator new (plain and array forms).
namespace AllocationCounter {
std::uint64_t count();
}
