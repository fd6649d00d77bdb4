#pragma once
// Small helpers of the collision package: bit operations on 32-bit tag masks
// (done in unsigned arithmetic, the position taken modulo 32) and the index of
// the first element that satisfies a predicate.
#include <cstdint>
#include <span>

namespace game::Extensions {

inline int SetBit(int mask, int pos) {
  return static_cast<int>(static_cast<std::uint32_t>(mask) | (1u << (static_cast<unsigned>(pos) & 31u)));
}
inline int UnsetBit(int mask, int pos) {
  return static_cast<int>(static_cast<std::uint32_t>(mask) & ~(1u << (static_cast<unsigned>(pos) & 31u)));
}
inline bool IsBitSet(int mask, int pos) {
  return (static_cast<std::uint32_t>(mask) & (1u << (static_cast<unsigned>(pos) & 31u))) != 0;
}

// The first index whose element satisfies the predicate, else -1.
template <class T, class P>
int IndexOf(std::span<T> elements, P&& predicate) {
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (predicate(elements[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace game::Extensions
