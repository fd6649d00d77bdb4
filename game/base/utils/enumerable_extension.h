#pragma once
// Sequence helpers: a random element from one generator shared by the whole
// application, and joining elements' texts.
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/random.h"

namespace game {

class EnumerableExtension {
public:
  // An element picked with the shared generator; throws for an empty list.
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Random of an empty list");
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    return list[pick(Generator())];
  }

  template <class R>
  static std::string ToString(const R& sequence, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& item : sequence) {
      if (!first) out += separator;
      out += engine::Format("{0}", item);
      first = false;
    }
    return out;
  }

private:
  // Made on first use, seeded from the engine's random source (reproducible runs).
  static std::mt19937& Generator() {
    static std::mt19937 generator(engine::Random::Source().NextU32());
    return generator;
  }
};

}  // namespace game
