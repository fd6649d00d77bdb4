/*
 * Does the arithmetic behind chance rolls, range and polyline measures and path lookup, and runs
 * lists of scene actions. Nothing is kept between calls; the random helpers take their randomness
 * from the engine.
 */
#include "game/base/utils/extension_utilities.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace game {

bool ExtensionUtilities::GetPercentageChance(int chancePercent) {
  int chance = std::clamp(chancePercent, 0, 100);
  // The draw is 0 to 99, so 0 percent never passes and 100 always does; 30 passes for the draws 0
  // to 29.
  return engine::Random::Range(0, 100) < chance;
}

float ExtensionUtilities::Normalize(float value, float min, float max) {
  // Below min gives min, else above max gives max, also for a reversed range.
  float clamped = value < min ? min : value > max ? max : value;
  return (clamped - min) / (max - min);
}

float ExtensionUtilities::GetDistance(const std::vector<engine::Vector3>& points) {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += engine::math::Distance(points[i - 1], points[i]);
  return total;
}

void ExtensionUtilities::Invoke(const std::vector<engine::InterfaceRef<IEvent>>& events) {
  for (const auto& e : events) e->TryInvoke();
}

void ExtensionUtilities::GetIndexAndTime(const std::vector<PathSegment>& segments, float time, int& index, float& segmentTime) {
  if (segments.empty()) throw std::invalid_argument("Segments not set (Parameter 'segments')");
  if (time < 0) throw std::invalid_argument("Time cannot be less by zero (Parameter 'time')");
  index = 0;
  if (time == 0 || segments.size() == 1) {
    segmentTime = time;
    return;
  }
  float start = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (time <= start + segments[i].Length) {
      index = static_cast<int>(i);
      // With lengths 0.25 and 0.75, time 0.4 lies past the first segment and gives index 1 and
      // (0.4 - 0.25) / 0.75 = 0.2.
      segmentTime = (time - start) / segments[i].Length;
      return;
    }
    start += segments[i].Length;
  }
  const PathSegment& last = segments.back();
  index = static_cast<int>(segments.size() - 1);
  // Reached when time lies past the summed lengths, for instance through rounding. As the shares
  // add up to 1, the last segment starts at 1 - last.Length.
  segmentTime = (time - (1 - last.Length)) / last.Length;
}

double ExtensionUtilities::UniformForOneCall() {
  std::mt19937 generator(engine::Random::Source().NextU32());
  // Scaling a 32-bit draw by 2^-32 keeps the result below 1, so the weighted pick's threshold
  // stays below its total.
  return std::ldexp(static_cast<double>(generator()), -32);
}

}  // namespace game
