/*
 * Runs an effect as a small state machine with two clocks: time_ counts up during emission and
 * particlesLeft_ counts down after it. Play, Pause, Stop and Clear change the state, while Advance
 * moves the clocks and ends the effect when they run out. Collision reports take a separate path:
 * SendCollisionEvents stores the usable events before it calls anyone, so a callback can fetch the
 * details through GetCollisionEvents.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

ParticleSystem::~ParticleSystem() { RenderSystem::Leave(*this); }

// Calls this system first, then searches from the children down, so that it is not called a second
// time.
template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& call) {
  call(*this);
  if (!withChildren) return;
  for (Transform* child : transform().Children())
    for (ParticleSystem* p : child->gameObject().GetComponentsInChildren<ParticleSystem>()) call(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // A system paused after its emission ended does not restart here; it only resumes counting
    // down particlesLeft_.
    if (!p.emitting_ && !p.paused_) {
      p.time_ = 0;
      p.emitting_ = true;
    }
    p.playing_ = true;
    p.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.playing_ || p.IsAlive(false)) p.paused_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    // The countdown starts only if emission ends here; otherwise a second Stop would give the
    // remaining particles a fresh lifetime.
    if (p.emitting_) p.particlesLeft_ = p.startLifetime_;
    p.emitting_ = false;
    p.playing_ = false;
    p.paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particlesLeft_ = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.particlesLeft_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || particlesLeft_ > 0) return true;
  if (!withChildren) return false;
  for (Transform* child : transform().Children())
    for (ParticleSystem* p : child->gameObject().GetComponentsInChildren<ParticleSystem>())
      if (p->IsAlive(false)) return true;
  return false;
}

void ParticleSystem::Advance(float seconds) {
  // Written as a negated comparison so that a NaN step is turned away too.
  if (paused_ || !(seconds > 0)) return;
  if (emitting_) {
    time_ += seconds;
    // With duration 5, lifetime 2 and time_ at 4.9, a step of 0.3 overshoots by 0.2, leaving 1.8
    // seconds of particles.
    if (!loop_ && time_ >= duration_) {
      // The emission ended part of the way through this step.
      particlesLeft_ = startLifetime_ - (time_ - duration_);
      time_ = duration_;
      emitting_ = false;
    } else if (loop_ && duration_ > 0) {
      time_ = std::fmod(time_, duration_);
    }
  } else {
    particlesLeft_ -= seconds;
  }
  // Also reached in the step that ended the emission, so a lifetime shorter than the overshoot
  // finishes the effect at once.
  if (!emitting_ && particlesLeft_ <= 0) {
    particlesLeft_ = 0;
    playing_ = false;
  }
}

namespace {
// Evaluated again for each delivery, since an earlier callback may have deactivated or destroyed
// the object.
GameObject* HitObject(const ParticleCollisionEvent& e) {
  Component* collider = e.colliderComponent.Get();
  if (!collider) return nullptr;
  GameObject& hit = collider->gameObject();
  return hit.ActiveInHierarchy() && !hit.IsDestroying() ? &hit : nullptr;
}

// OnParticleCollision(other) on every component of `target` that takes it.
void DeliverParticleCollision(GameObject& target, GameObject& other) {
  ForEachCallbackTaker(target, nullptr, ComponentCallbacks::Physics::ParticleCollision, [] { return true; }, [] {},
                       [&](Component& c) { ComponentCallbacks::ParticleCollision(c, other); });
}
}  // namespace

void ParticleSystem::SendCollisionEvents(std::span<const ParticleCollisionEvent> events) {
  collisionEvents_.clear();
  if (!IsActiveAndEnabled() || IsDestroying()) return;
  for (const ParticleCollisionEvent& e : events)
    if (HitObject(e)) collisionEvents_.push_back(e);
  // Callbacks may destroy either object, so these references are tested before members or the hit
  // object are used again.
  Ref<GameObject> self(&gameObject());
  for (std::size_t i = 0; i < collisionEvents_.size(); ++i) {
    GameObject* hit = HitObject(collisionEvents_[i]);
    if (!hit) continue;
    bool seen = false;
    // Looks back for an earlier event on the same object: hits on A, B, A notify A and B once
    // each, yet all three events stay stored.
    for (std::size_t j = 0; j < i && !seen; ++j) seen = HitObject(collisionEvents_[j]) == hit;
    if (seen) continue;
    Ref<GameObject> hitRef(hit);
    DeliverParticleCollision(gameObject(), *hit);
    if (!self || !hitRef) return;
    DeliverParticleCollision(*hit, gameObject());
    if (!self) return;
  }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (const ParticleCollisionEvent& e : collisionEvents_)
    if (Component* c = e.colliderComponent.Get(); c && &c->gameObject() == &other) out.push_back(e);
  return static_cast<int>(out.size());
}

void ParticleSystem::OnEnable() {
  RenderSystem::Enter(*this);
  // Leaves child systems alone; each follows its own playOnAwake_ when it is enabled.
  if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  RenderSystem::Leave(*this);
}

}  // namespace engine
