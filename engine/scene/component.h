#pragma once
// Component: the unit of behaviour on a game object, with the engine lifecycle.
// Lifecycle methods are protected; engine modules reach them through
// ComponentCallbacks, which guards every call against exceptions.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class Collider2D;
struct Collision2D;

class Component : public Object, public AsyncOwner {
public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // True from the call to Destroy on (of the component or its object).
  bool IsDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // The T on the object (or, with checkParents, on it or an ancestor), else a new one on the object.
  template <class T>
  T& GetOrAddComponent(bool checkParents = false) const;

  std::string AsyncOwnerName() const override;

  // Frame-stepped routines: tasks the component runs while its object is active.
  // Their waits take RoutineToken(), which is cancelled when the object is
  // deactivated or the component destroyed (a new token serves the next
  // activation). Disabling the component alone does not stop them.
  CancellationToken RoutineToken();
  void StartRoutine(Task<> routine) { routine.Forget(); }

protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the component as not needing the call, so the
  // engine stops calling it.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // As with the frame calls, the base versions mark the callback as not needed,
  // so the physics step stops preparing and delivering it to this component.
  virtual void OnTriggerEnter(Collider&) { wants_ &= ~kWantsTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { wants_ &= ~kWantsTriggerStay; }
  virtual void OnTriggerExit(Collider&) { wants_ &= ~kWantsTriggerExit; }
  virtual void OnCollisionEnter(const Collision&) { wants_ &= ~kWantsCollisionEnter; }
  virtual void OnCollisionStay(const Collision&) { wants_ &= ~kWantsCollisionStay; }
  virtual void OnCollisionExit(const Collision&) { wants_ &= ~kWantsCollisionExit; }
  // The 2D world's twins of the six above.
  virtual void OnTriggerEnter2D(Collider2D&) { wants_ &= ~kWantsTriggerEnter2D; }
  virtual void OnTriggerStay2D(Collider2D&) { wants_ &= ~kWantsTriggerStay2D; }
  virtual void OnTriggerExit2D(Collider2D&) { wants_ &= ~kWantsTriggerExit2D; }
  virtual void OnCollisionEnter2D(const Collision2D&) { wants_ &= ~kWantsCollisionEnter2D; }
  virtual void OnCollisionStay2D(const Collision2D&) { wants_ &= ~kWantsCollisionStay2D; }
  virtual void OnCollisionExit2D(const Collision2D&) { wants_ &= ~kWantsCollisionExit2D; }
  // Particles of a particle system hit a collider: on the system's object `other`
  // is the hit object, on the hit object it is the system's object.
  virtual void OnParticleCollision(GameObject& /*other*/) { wants_ &= ~kWantsParticleCollision; }
  virtual void OnAnimatorIK(int /*layer*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

private:
  friend class World;
  friend class GameObject;
  friend class ComponentCallbacks;
  friend class ComponentInjection;

  static constexpr unsigned kWantsUpdate = 1, kWantsFixedUpdate = 2, kWantsLateUpdate = 4;
  static constexpr unsigned kWantsTriggerEnter = 8, kWantsTriggerStay = 16, kWantsTriggerExit = 32;
  static constexpr unsigned kWantsCollisionEnter = 64, kWantsCollisionStay = 128, kWantsCollisionExit = 256;
  static constexpr unsigned kWantsTriggerEnter2D = 512, kWantsTriggerStay2D = 1024, kWantsTriggerExit2D = 2048;
  static constexpr unsigned kWantsCollisionEnter2D = 4096, kWantsCollisionStay2D = 8192,
                            kWantsCollisionExit2D = 16384;
  static constexpr unsigned kWantsParticleCollision = 32768;
  static constexpr unsigned kWantsPhysics = 8 | 16 | 32 | 64 | 128 | 256;
  static constexpr unsigned kWantsPhysics2D = 512 | 1024 | 2048 | 4096 | 8192 | 16384;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool inEnabledState_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  bool injected_ = false;   // the container has called its Construct chain
  unsigned wants_ = ~0u;
  int slots_[3] = {-1, -1, -1};  // positions in the world's update, fixed and late lists
  int startSlot_ = -1;           // position in the world's pending starts
  std::unique_ptr<CancellationTokenSource> routines_;
  void StopRoutines();
};

// The engine's entry to component callbacks. Each call catches an exception
// escaping the component, logs it naming the object and the callback, and returns.
class ComponentCallbacks {
public:
  enum class Physics : unsigned {
    TriggerEnter = Component::kWantsTriggerEnter,
    TriggerStay = Component::kWantsTriggerStay,
    TriggerExit = Component::kWantsTriggerExit,
    CollisionEnter = Component::kWantsCollisionEnter,
    CollisionStay = Component::kWantsCollisionStay,
    CollisionExit = Component::kWantsCollisionExit,
    TriggerEnter2D = Component::kWantsTriggerEnter2D,
    TriggerStay2D = Component::kWantsTriggerStay2D,
    TriggerExit2D = Component::kWantsTriggerExit2D,
    CollisionEnter2D = Component::kWantsCollisionEnter2D,
    CollisionStay2D = Component::kWantsCollisionStay2D,
    CollisionExit2D = Component::kWantsCollisionExit2D,
    ParticleCollision = Component::kWantsParticleCollision,
  };
  // False once the component's class showed it does not override the callback.
  static bool Wants(const Component& c, Physics callback) { return (c.wants_ & static_cast<unsigned>(callback)) != 0; }
  // Whether the component may still handle any trigger or collision callback, 3D or 2D.
  static bool WantsPhysics(const Component& c) {
    return (c.wants_ & (Component::kWantsPhysics | Component::kWantsPhysics2D)) != 0;
  }

  // The trigger and collision callbacks (3D and 2D) class T overrides, told at compile time
  // (a member T declares out of our reach is taken as an override). Components
  // made by AddComponent<T> and by the type registry start with only these
  // marked as wanted, so the physics step gathers contacts only for objects
  // that can handle them; a component made elsewhere starts wanting them all.
  template <class T>
  static constexpr unsigned PhysicsCallbacksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    unsigned m = 0;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; })
      m |= Component::kWantsTriggerEnter;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>; })
      m |= Component::kWantsTriggerStay;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; })
      m |= Component::kWantsTriggerExit;
    if (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>; })
      m |= Component::kWantsCollisionEnter;
    if (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>; })
      m |= Component::kWantsCollisionStay;
    if (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>; })
      m |= Component::kWantsCollisionExit;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>; })
      m |= Component::kWantsTriggerEnter2D;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>; })
      m |= Component::kWantsTriggerStay2D;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>; })
      m |= Component::kWantsTriggerExit2D;
    if (!requires {
          requires std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const Collision2D&)>;
        })
      m |= Component::kWantsCollisionEnter2D;
    if (!requires {
          requires std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)>;
        })
      m |= Component::kWantsCollisionStay2D;
    if (!requires {
          requires std::is_same_v<decltype(&T::OnCollisionExit2D), void (Component::*)(const Collision2D&)>;
        })
      m |= Component::kWantsCollisionExit2D;
    return m;
  }
  // Applies PhysicsCallbacksOf<T> to a component whose dynamic type is T.
  template <class T>
  static void DeclarePhysicsCallbacks(T& c) {
    Component& base = c;
    base.wants_ &= ~(Component::kWantsPhysics | Component::kWantsPhysics2D) | PhysicsCallbacksOf<T>();
  }
  // Whether a collider listens: a component of its object, or of its body's
  // object (null without a body), may still handle a 3D callback, or a 2D one.
  static bool ColliderListens(const GameObject& own, const GameObject* bodyObject, bool twoD);
  // Grows whenever a component that may handle physics callbacks joins an
  // object; the physics world re-reads which colliders have listeners then.
  static std::uint64_t PhysicsListenersStamp() { return physicsListenersStamp_; }
  static void PhysicsListenerAdded() { ++physicsListenersStamp_; }

  static void TriggerEnter(Component& c, Collider& other);
  static void TriggerStay(Component& c, Collider& other);
  static void TriggerExit(Component& c, Collider& other);
  static void CollisionEnter(Component& c, const Collision& collision);
  static void CollisionStay(Component& c, const Collision& collision);
  static void CollisionExit(Component& c, const Collision& collision);
  static void TriggerEnter2D(Component& c, Collider2D& other);
  static void TriggerStay2D(Component& c, Collider2D& other);
  static void TriggerExit2D(Component& c, Collider2D& other);
  static void CollisionEnter2D(Component& c, const Collision2D& collision);
  static void CollisionStay2D(Component& c, const Collision2D& collision);
  static void CollisionExit2D(Component& c, const Collision2D& collision);
  static void ParticleCollision(Component& c, GameObject& other);
  static void AnimatorIK(Component& c, int layer);
  static void ApplicationPause(Component& c, bool paused);
  static void ApplicationFocus(Component& c, bool focused);
  static void ApplicationQuit(Component& c);

  // Runs `call` under the same guard; for callbacks of engine modules into game code
  // that are not lifecycle methods (animation events, widget events...).
  template <class F>
  static void Guard(const Object& target, const char* callback, F&& call) {
    GuardFor([&]() -> const Object& { return target; }, callback, std::forward<F>(call));
  }
  // The same, with the target given by `target()`, called only to log an exception.
  template <class T, class F>
  static void GuardFor(T&& target, const char* callback, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogException(target(), callback, e.what());
    } catch (...) {
      LogException(target(), callback, "unknown exception");
    }
  }
  static void LogException(const Object& target, const char* callback, const char* what);

private:
  static inline std::uint64_t physicsListenersStamp_ = 0;
};

}  // namespace engine
