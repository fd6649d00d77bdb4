#pragma once
// Counts the heap allocations of a benchmark program: replaces the global
// operator new (and its deletes) with ones that count. Include it in exactly one
// source file of a program; read the count from `allocations`.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> allocations{0};

// GCC 12 reports malloc/free behind a replaced operator new as mismatched once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
