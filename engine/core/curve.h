#pragma once
// AnimationCurve: Hermite keys (time, value, tangents) evaluated with clamping
// outside the keyed range. Used for designer curves and as tween eases.
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  bool operator==(const CurveKey&) const = default;
};

class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& Keys() const { return keys_; }
  void AddKey(CurveKey key);
  bool Empty() const { return keys_.empty(); }
  bool operator==(const AnimationCurve&) const = default;

private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace engine
