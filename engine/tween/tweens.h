#pragma once
// Tweens: the facade that makes tweens on the running engine's TweenSystem.
//
// Targets are engine objects: a tween of a transform dies with the transform, a
// tween of a property dies with the lifetime object the caller names (the object
// the getter and setter touch). A dead tween never calls its property again. A tween
// made without SetEase uses the project default ease. Durations are seconds (0 or
// more; 0 ends at the next tween step); with SetSpeedBased they are speeds.
#include <functional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;
class Transform;

class Tweens {
public:
  // World position, local position, world rotation, local rotation, local scale.
  static Tween Move(Transform& target, const Vector3& to, float duration);
  static Tween LocalMove(Transform& target, const Vector3& to, float duration);
  static Tween Rotate(Transform& target, const Quaternion& to, float duration);
  static Tween LocalRotate(Transform& target, const Quaternion& to, float duration);
  static Tween Scale(Transform& target, const Vector3& to, float duration);

  // Any property of type T (float, Vector2, Vector3, Vector4, Color, Quaternion: the
  // types tweens.cpp instantiates), from the value the getter reads when the tween
  // starts to `to`.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(const T&)>> setter, const T& to, float duration,
                  const Object& lifetime);
  // A value from `from` to `to`, handed to `onValue` at each step.
  template <class T>
  static Tween FromTo(const T& from, std::type_identity_t<T> to, float duration,
                      std::type_identity_t<std::function<void(const T&)>> onValue, const Object& lifetime);

  static Sequence CreateSequence();

  // See TweenSystem::KillTweensOf.
  static int Kill(const Object& target, bool complete = false);
  static void KillAll(bool complete = false);

  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);
};

}  // namespace engine
