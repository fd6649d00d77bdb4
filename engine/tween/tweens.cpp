/*
 * Builds tween cores and hands them to the running engine's TweenSystem, returning them wrapped as
 * Tween or Sequence handles. Each property tween pairs a ValueTween with a small property type
 * that supplies Get, Set and Release, so transform members, getter and setter pairs and plain
 * callbacks all pass through the same Make step. Make checks the duration, stores it and registers
 * the core with the object whose life bounds the tween. The facade keeps no state of its own;
 * kills and the default ease are forwarded to the system.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <stdexcept>

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

// Looked up on every call, so no reference to a system is kept between calls.
TweenSystem& System() { return Engine::Get().System<TweenSystem>(); }

void CheckDuration(float duration) {
  // NaN fails every ordered comparison, so the negated test refuses it along with negatives;
  // infinity passes that test and needs its own. Thus 0 is accepted and -0.5 is not.
  if (!(duration >= 0) || std::isinf(duration))
    throw std::invalid_argument("a tween lasts a finite number of seconds, 0 or more");
}

// A property of a transform, read and written through its member functions.
template <class T, T (Transform::*Get_)() const, void (Transform::*Set_)(const T&)>
struct TransformProperty {
  // Not owned: the tween relies on the same transform being registered as its target, so that it
  // is killed once the transform is gone.
  Transform* target;
  T Get() const { return (target->*Get_)(); }
  void Set(const T& value) const { (target->*Set_)(value); }
  void Release() {}
};

using WorldPosition = TransformProperty<Vector3, &Transform::Position, &Transform::SetPosition>;
using LocalPosition = TransformProperty<Vector3, &Transform::LocalPosition, &Transform::SetLocalPosition>;
using WorldRotation = TransformProperty<Quaternion, &Transform::Rotation, &Transform::SetRotation>;
using LocalRotation = TransformProperty<Quaternion, &Transform::LocalRotation, &Transform::SetLocalRotation>;
using LocalScale = TransformProperty<Vector3, &Transform::LocalScale, &Transform::SetLocalScale>;

template <class T>
struct FunctionProperty {
  std::function<T()> get;
  std::function<void(const T&)> set;
  T Get() const { return get(); }
  void Set(const T& value) const { set(value); }
  // Drops the functions and whatever they captured; calling Get or Set afterwards would throw
  // std::bad_function_call.
  void Release() {
    get = nullptr;
    set = nullptr;
  }
};

template <class T>
struct CallbackProperty {
  std::function<void(const T&)> set;
  T Get() const { return T{}; }  // never read: the start value is given
  void Set(const T& value) const { set(value); }
  void Release() { set = nullptr; }
};

template <class Property, class T>
std::shared_ptr<detail::TweenCore> Make(std::shared_ptr<detail::ValueTween<T, Property>> core, float duration,
                                        const Object& target) {
  // Comes before Add, so a refused duration throws without leaving a tween registered.
  CheckDuration(duration);
  core->durationUs = detail::ToUs(duration);
  System().Add(core, &target);
  return core;
}

template <class Property, class T>
std::shared_ptr<detail::TweenCore> MakeTransformTween(Transform& target, const T& to, float duration) {
  return Make<Property, T>(std::make_shared<detail::ValueTween<T, Property>>(Property{&target}, to), duration, target);
}

}  // namespace

Tween Tweens::Move(Transform& target, const Vector3& to, float duration) {
  return Tween(MakeTransformTween<WorldPosition>(target, to, duration));
}
Tween Tweens::LocalMove(Transform& target, const Vector3& to, float duration) {
  return Tween(MakeTransformTween<LocalPosition>(target, to, duration));
}
Tween Tweens::Rotate(Transform& target, const Quaternion& to, float duration) {
  return Tween(MakeTransformTween<WorldRotation>(target, to, duration));
}
Tween Tweens::LocalRotate(Transform& target, const Quaternion& to, float duration) {
  return Tween(MakeTransformTween<LocalRotation>(target, to, duration));
}
Tween Tweens::Scale(Transform& target, const Vector3& to, float duration) {
  return Tween(MakeTransformTween<LocalScale>(target, to, duration));
}

template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(const T&)>> setter, const T& to, float duration,
                 const Object& lifetime) {
  // Tested here because an empty function would otherwise fail only when it is first called, far
  // from the code that passed it.
  if (!getter || !setter) throw std::invalid_argument("a property tween needs a getter and a setter");
  using Property = FunctionProperty<T>;
  return Tween(Make<Property, T>(
      std::make_shared<detail::ValueTween<T, Property>>(Property{std::move(getter), std::move(setter)}, to), duration,
      lifetime));
}

// T is deduced from `from` alone, because type_identity_t keeps the other parameters out of
// deduction: FromTo(0.0f, 1, ...) makes a float tween, and a lambda can convert to the
// std::function.
template <class T>
Tween Tweens::FromTo(const T& from, std::type_identity_t<T> to, float duration,
                     std::type_identity_t<std::function<void(const T&)>> onValue, const Object& lifetime) {
  if (!onValue) throw std::invalid_argument("a value tween needs a callback for its value");
  using Property = CallbackProperty<T>;
  return Tween(Make<Property, T>(
      std::make_shared<detail::ValueTween<T, Property>>(Property{std::move(onValue)}, from, to), duration, lifetime));
}

// The templates are defined in this source file, so other sources can link only against the types
// instantiated here; a new value type needs its own line below.
#define ENGINE_TWEEN_VALUE_TYPE_(T)                                                                              \
  template Tween Tweens::To<T>(std::function<T()>, std::function<void(const T&)>, const T&, float, const Object&); \
  template Tween Tweens::FromTo<T>(const T&, T, float, std::function<void(const T&)>, const Object&);
ENGINE_TWEEN_VALUE_TYPE_(float)
ENGINE_TWEEN_VALUE_TYPE_(Vector2)
ENGINE_TWEEN_VALUE_TYPE_(Vector3)
ENGINE_TWEEN_VALUE_TYPE_(Vector4)
ENGINE_TWEEN_VALUE_TYPE_(Color)
ENGINE_TWEEN_VALUE_TYPE_(Quaternion)
#undef ENGINE_TWEEN_VALUE_TYPE_

Sequence Tweens::CreateSequence() {
  auto core = std::make_shared<detail::SequenceTween>();
  // A sequence has no target of its own, so it is registered without an object whose end would
  // kill it.
  System().Add(core, nullptr);
  return Sequence(std::move(core));
}

int Tweens::Kill(const Object& target, bool complete) { return System().KillTweensOf(target, complete); }
void Tweens::KillAll(bool complete) { System().KillAll(complete); }
Ease Tweens::DefaultEase() { return System().DefaultEase(); }
void Tweens::SetDefaultEase(Ease ease) { System().SetDefaultEase(ease); }

}  // namespace engine
