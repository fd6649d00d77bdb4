#pragma once
// The tween state behind the handles (internal to engine/tween). A core is shared
// by the TweenSystem (while it is independent and alive), by its sequence (while
// nested) and by every handle and await naming it.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/intrusive_list.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem;

namespace detail {

class TweenCore {
public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // The object the tween acts on (a transform, or the lifetime object given with a
  // property); null for sequences and intervals.
  const Object* target = nullptr;
  std::shared_ptr<Life> life;

  // Times are microseconds, whole at creation, so that frame deltas add up exactly.
  double durationUs = 0;  // for a speed-based tween before it starts: the speed per second
  double elapsedUs = 0;
  float timeScale = 1;
  Ease ease = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> curve;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool speedBased = false;
  bool paused = false;
  bool started = false;
  bool complete = false;
  bool killed = false;
  std::int64_t quietFrame = -1;  // the frame whose step gives it no time (made in it before the step)
  TweenCore* parent = nullptr;   // the sequence holding it
  TweenSystem* system = nullptr;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  IntrusiveList<TweenAwait, TweenAwaitTag> awaiters;

  bool TargetAlive() const { return !life || life->alive; }
  float Eased(float t) const { return curve ? EvaluateCurveEase(*curve, t) : EvaluateEase(ease, t); }

  // Captures the start value (and a speed-based duration) on the first move.
  virtual void Begin() { started = true; }
  // Applies the state at `timeUs` (0..durationUs). False when a target is gone.
  virtual bool Goto(double timeUs) = 0;
  // Does the tween (or a tween inside it) act on `object`?
  virtual bool Targets(const Object* object) const { return target == object; }
  virtual bool IsSequence() const { return false; }
  // Kills nested tweens with their sequence.
  virtual void KillChildren() {}
  // Drops the callbacks and property functions of a dead tween (their captures).
  virtual void Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
  }
  // Ends every wait without resuming (the tween system is going away).
  virtual void Abandon();

  void ResumeAwaiters();
};

// Interpolation and distance per value type.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 Interpolate(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Color Interpolate(const Color& a, const Color& b, float t) { return math::LerpUnclamped(a, b, t); }
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }

inline float Distance(float a, float b) { return std::abs(b - a); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(b - a); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }
inline float Distance(const Vector4& a, const Vector4& b) { return glm::length(b - a); }
inline float Distance(const Color& a, const Color& b) {
  return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
}
inline float Distance(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }

// A tween of one value through a property: `Property` has `T Get()`, `void Set(const T&)`
// and `void Release()`.
template <class T, class Property>
class ValueTween final : public TweenCore {
public:
  ValueTween(Property property, const T& to) : property_(std::move(property)), to_(to) {}
  ValueTween(Property property, const T& from, const T& to)
      : property_(std::move(property)), from_(from), to_(to), fixedFrom_(true) {}

  void Begin() override {
    started = true;
    if (!fixedFrom_) from_ = property_.Get();
    if (speedBased) {
      const double speed = durationUs / 1e6;  // units per second
      durationUs = std::round(Distance(from_, to_) / speed * 1e6);
    }
  }
  bool Goto(double timeUs) override {
    elapsedUs = timeUs;
    if (timeUs >= durationUs)
      property_.Set(curve ? Interpolate(from_, to_, Eased(1)) : to_);
    else
      property_.Set(Interpolate(from_, to_, Eased(static_cast<float>(timeUs / durationUs))));
    return true;
  }
  void Release() override {
    TweenCore::Release();
    property_.Release();
  }

private:
  Property property_;
  T from_{};
  T to_;
  bool fixedFrom_ = false;
};

// A pause inside a sequence.
class IntervalTween final : public TweenCore {
public:
  bool Goto(double timeUs) override {
    elapsedUs = timeUs;
    return true;
  }
};

class SequenceTween final : public TweenCore {
public:
  struct Item {
    double startUs;
    std::shared_ptr<TweenCore> tween;
  };
  std::vector<Item> items;
  double lastStartUs = 0;

  bool Goto(double timeUs) override;
  bool Targets(const Object* object) const override;
  bool IsSequence() const override { return true; }
  void KillChildren() override;
  void Release() override;
  void Abandon() override;
};

// Runs a user callback; an exception is logged (naming the target when there is one)
// and swallowed.
void InvokeCallback(const TweenCore& tween, const std::function<void()>& callback, const char* name);
// Whole microseconds of a time in seconds.
inline double ToUs(double seconds) { return std::round(seconds * 1e6); }
// Moves a tween to `timeUs` (clamped to its end), begins it on its first move, runs
// OnUpdate, and finishes it at its end. A gone target or an exception kills it
// quietly. Used by the system step and by Complete.
void Advance(TweenCore& tween, double timeUs);
// Marks the tween complete, runs OnComplete, kills it when auto-kill is on, and
// resumes its awaiters.
void Finish(TweenCore& tween);
// Marks the tween and its nested tweens killed and resumes their awaiters.
void Kill(TweenCore& tween);

}  // namespace detail
}  // namespace engine
