/*
 * Draws 32-bit numbers from one replaceable source and shapes them into integers, floats and
 * doubles. The Random methods share a single sequence, so an extra draw anywhere changes what
 * later callers receive.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::unique_ptr<RandomSource>& Shared() {
  static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandomSource>();
  return source;
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

std::uint32_t DefaultRandomSource::NextU32() {
  std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

void DefaultRandomSource::Seed(std::uint64_t seed) {
  for (auto& word : s_) {
    seed += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    word = static_cast<std::uint32_t>(z ^ (z >> 31));
  }
}

RandomSource& Random::Source() { return *Shared(); }

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
  // The old source is moved out first, because the assignment below would otherwise destroy it.
  auto previous = std::move(Shared());
  Shared() = source ? std::move(source) : std::make_unique<DefaultRandomSource>();
  return previous;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening to 64 bits lets the span cover the whole int range without overflow. The shift then
  // scales the draw: span 10 and draw 2^31 give offset 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>((Source().NextU32() * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() { return static_cast<float>(Source().NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

double Random::NextDouble() {
  // The 27 high and 26 low bits fill a double's 53-bit significand, and the largest result, (2^53
  // - 1) / 2^53, stays below 1.
  std::uint64_t hi = Source().NextU32() >> 5, lo = Source().NextU32() >> 6;
  return static_cast<double>((hi << 26) | lo) / static_cast<double>(1ULL << 53);
}

}  // namespace engine
