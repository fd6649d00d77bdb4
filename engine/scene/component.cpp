/*
 * Out-of-line half of the component: it hands state changes to the world and carries engine
 * callbacks into game code. Enabling and unneeded frame calls go to the world that owns the
 * object, which keeps the call lists. Each engine callback passes through Deliver, which drops it
 * for a component being destroyed and otherwise runs it under the exception guard. Routines share
 * one cancellation source per activation, made on demand and given up when they are stopped.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

// An override must not call this base version: that would report the component as not needing the
// call, although its class handles it.
void Component::Update() { gameObject_->GetWorld().FrameCallNotWanted(*this, kWantsUpdate); }
void Component::FixedUpdate() { gameObject_->GetWorld().FrameCallNotWanted(*this, kWantsFixedUpdate); }
void Component::LateUpdate() { gameObject_->GetWorld().FrameCallNotWanted(*this, kWantsLateUpdate); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  gameObject_->GetWorld().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

// The source is made on the first request, so a component without routines holds none. After
// StopRoutines the next request makes a new one, since a cancelled source cannot serve again.
CancellationToken Component::RoutineToken() {
  if (!routines_) routines_ = std::make_unique<CancellationTokenSource>();
  return routines_->Token();
}

void Component::StopRoutines() {
  if (!routines_) return;
  // Moved out first, so routines_ is already null while Cancel runs: code it triggers that asks
  // for a token gets a new source, and a nested StopRoutines returns at once.
  auto source = std::move(routines_);
  source->Cancel();
  source->Dispose();
}

// Falls back to the component's own name while it is not attached to an object.
std::string Component::AsyncOwnerName() const { return gameObject_ ? gameObject_->Name() : Name(); }

// One wanted bit of the chosen dimension is enough. A body on the collider's own object is not
// scanned a second time.
bool ComponentCallbacks::ColliderListens(const GameObject& own, const GameObject* bodyObject, bool twoD) {
  const unsigned mask = twoD ? Component::kWantsPhysics2D : Component::kWantsPhysics;
  auto listens = [mask](const GameObject& go) {
    for (const auto& c : go.Components())
      if (c->wants_ & mask) return true;
    return false;
  };
  return listens(own) || (bodyObject && bodyObject != &own && listens(*bodyObject));
}

void ComponentCallbacks::LogException(const Object& target, const char* callback, const char* what) {
  Log::Error("Exception in {0}.{1}: {2}", target.Name(), callback, what);
}

namespace {
template <class F>
void Deliver(Component& c, const char* name, F&& call) {
  // Tested at each delivery, because an earlier callback of the same step may have destroyed the
  // component.
  if (c.IsDestroying()) return;
  ComponentCallbacks::Guard(c.gameObject(), name, call);
}
}  // namespace

// The callbacks are protected and Component befriends this class, not Deliver, so the calls have
// to be written as lambdas inside these members.
void ComponentCallbacks::TriggerEnter(Component& c, Collider& o) { Deliver(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(o); }); }
void ComponentCallbacks::TriggerStay(Component& c, Collider& o) { Deliver(c, "OnTriggerStay", [&] { c.OnTriggerStay(o); }); }
void ComponentCallbacks::TriggerExit(Component& c, Collider& o) { Deliver(c, "OnTriggerExit", [&] { c.OnTriggerExit(o); }); }
void ComponentCallbacks::CollisionEnter(Component& c, const Collision& o) {
  Deliver(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(o); });
}
void ComponentCallbacks::CollisionStay(Component& c, const Collision& o) {
  Deliver(c, "OnCollisionStay", [&] { c.OnCollisionStay(o); });
}
void ComponentCallbacks::CollisionExit(Component& c, const Collision& o) {
  Deliver(c, "OnCollisionExit", [&] { c.OnCollisionExit(o); });
}
void ComponentCallbacks::TriggerEnter2D(Component& c, Collider2D& o) {
  Deliver(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(o); });
}
void ComponentCallbacks::TriggerStay2D(Component& c, Collider2D& o) {
  Deliver(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(o); });
}
void ComponentCallbacks::TriggerExit2D(Component& c, Collider2D& o) {
  Deliver(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(o); });
}
void ComponentCallbacks::CollisionEnter2D(Component& c, const Collision2D& o) {
  Deliver(c, "OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(o); });
}
void ComponentCallbacks::CollisionStay2D(Component& c, const Collision2D& o) {
  Deliver(c, "OnCollisionStay2D", [&] { c.OnCollisionStay2D(o); });
}
void ComponentCallbacks::CollisionExit2D(Component& c, const Collision2D& o) {
  Deliver(c, "OnCollisionExit2D", [&] { c.OnCollisionExit2D(o); });
}
void ComponentCallbacks::ParticleCollision(Component& c, GameObject& other) {
  Deliver(c, "OnParticleCollision", [&] { c.OnParticleCollision(other); });
}
void ComponentCallbacks::AnimatorIK(Component& c, int layer) { Deliver(c, "OnAnimatorIK", [&] { c.OnAnimatorIK(layer); }); }
void ComponentCallbacks::ApplicationPause(Component& c, bool p) {
  Deliver(c, "OnApplicationPause", [&] { c.OnApplicationPause(p); });
}
void ComponentCallbacks::ApplicationFocus(Component& c, bool f) {
  Deliver(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(f); });
}
void ComponentCallbacks::ApplicationQuit(Component& c) { Deliver(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); }

}  // namespace engine
