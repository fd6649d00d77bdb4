#pragma once
// The engine's shared random source. Deterministic by default (a fixed seed);
// hosts may reseed it and tests may replace it.
#include <cstdint>
#include <memory>

namespace engine {

class RandomSource {
public:
  virtual ~RandomSource() = default;
  virtual std::uint32_t NextU32() = 0;
  virtual void Seed(std::uint64_t seed) = 0;
};

// xoshiro128** over a splitmix64-expanded seed.
class DefaultRandomSource : public RandomSource {
public:
  explicit DefaultRandomSource(std::uint64_t seed = kDefaultSeed) { Seed(seed); }
  std::uint32_t NextU32() override;
  void Seed(std::uint64_t seed) override;
  static constexpr std::uint64_t kDefaultSeed = 0x6772696d6669656cULL;

private:
  std::uint32_t s_[4];
};

class Random {
public:
  static RandomSource& Source();
  // Replaces the shared source; returns the previous one. Null restores a default source.
  static std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source);
  static void Seed(std::uint64_t seed) { Source().Seed(seed); }

  // An integer in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();
  // A double in [0, 1).
  static double NextDouble();
};

// Replaces the shared source for a scope (tests).
class ScopedRandomSource {
public:
  explicit ScopedRandomSource(std::unique_ptr<RandomSource> source) : previous_(Random::SetSource(std::move(source))) {}
  explicit ScopedRandomSource(std::uint64_t seed) : ScopedRandomSource(std::make_unique<DefaultRandomSource>(seed)) {}
  ~ScopedRandomSource() { Random::SetSource(std::move(previous_)); }
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
  std::unique_ptr<RandomSource> previous_;
};

}  // namespace engine
