#pragma once
// Stateless helpers: random and weighted picks, nearest-element search, a
// percentage chance, normalisation, polyline length, path-segment lookup and
// the invocation of designer-configured scene actions.
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <ranges>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/content_refs.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/utils/poses.h"
#include "game/base/utils/transforms.h"

namespace game {

// The value a pick from nothing gives: the record with every field zero where a
// type's defaults are not (TransformPoint::Zero), else the value-initialised T.
template <class T>
T EmptyPick() {
  if constexpr (requires { { T::Zero() } -> std::convertible_to<T>; })
    return T::Zero();
  else
    return T{};
}

class ExtensionUtilities {
public:
  // False and the empty value (EmptyPick) when empty; else true and a uniformly
  // chosen element (index from the engine's shared random source).
  template <std::ranges::range R>
  static bool TryGetRandom(const R& items, std::ranges::range_value_t<R>& random) {
    auto count = static_cast<int>(std::ranges::distance(items));
    if (count == 0) {
      random = EmptyPick<std::ranges::range_value_t<R>>();
      return false;
    }
    auto it = std::ranges::begin(items);
    std::ranges::advance(it, engine::Random::Range(0, count));
    random = *it;
    return true;
  }

  // A pick weighted by `weight`; an element of weight 0 is never chosen. False
  // and the empty value (EmptyPick) for an empty sequence or all weights zero.
  template <std::ranges::range R, class W>
  static bool TryGetRandomElementByWeight(const R& items, W&& weight, std::ranges::range_value_t<R>& element) {
    double total = 0;
    for (const auto& item : items) total += static_cast<double>(weight(item));
    double r = total * UniformForOneCall();
    double sum = 0;
    for (const auto& item : items) {
      sum += static_cast<double>(weight(item));
      if (r < sum) {
        element = item;
        return true;
      }
    }
    element = EmptyPick<std::ranges::range_value_t<R>>();
    return false;
  }

  // The element with the smallest distance (earlier wins ties), skipping those
  // `validate` rejects. One element is returned at once, unchecked.
  template <std::ranges::range R, class D>
  static bool TryGetNearestPoint(const R& items, D&& getDistance, std::ranges::range_value_t<R>& nearest,
                                 const std::function<bool(const std::ranges::range_value_t<R>&)>& validate = {}) {
    if (std::ranges::distance(items) == 1) {
      nearest = *std::ranges::begin(items);
      return true;
    }
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& item : items) {
      if (validate && !validate(item)) continue;
      float d = getDistance(item);
      if (d < best) {
        best = d;
        nearest = item;
        found = true;
      }
    }
    return found;
  }

  // The nearest pose to `target` (pointers to ITransform, or anything with Position()).
  template <std::ranges::range R>
  static bool TryGetNearestTransform(const R& items, const engine::Vector3& target, std::ranges::range_value_t<R>& nearest) {
    return TryGetNearestPoint(items, [&](const auto& t) { return engine::math::Distance(t->Position(), target); }, nearest);
  }

  // True with the given chance in percent (clamped to 0..100).
  static bool GetPercentageChance(int chancePercent);
  // (clamp(value, min, max) - min) / (max - min), where the clamp gives min below
  // min, else max above max: a reversed range gives 0 below min and 1 from min up.
  static float Normalize(float value, float min, float max);
  // The length of the polyline through the points; 0 for fewer than two.
  static float GetDistance(const std::vector<engine::Vector3>& points);
  static bool ToBool(int value) { return value > 0; }
  static int ToInt(bool value) { return value ? 1 : 0; }
  // TryInvoke on every action in order; the results are ignored.
  static void Invoke(const std::vector<engine::InterfaceRef<IEvent>>& events);
  static void Invoke(const std::vector<engine::InterfaceRef<IEvent>>* events) {
    if (events) Invoke(*events);
  }
  // The segment holding `time` (0..1 along the whole path) and the time within it.
  // Throws std::invalid_argument for no segments or a negative time.
  static void GetIndexAndTime(const std::vector<PathSegment>& segments, float time, int& index, float& segmentTime);

private:
  // A uniform double in [0, 1) from a generator made for this call; it is seeded
  // from the engine's shared random source so that runs stay reproducible.
  static double UniformForOneCall();
};

}  // namespace game
