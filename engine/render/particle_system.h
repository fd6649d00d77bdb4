#pragma once
// ParticleSystem: a particle effect kept as state, without particles to draw.
// Playing, it emits from time 0 for `duration` seconds (looping systems start
// over instead of ending); particles live `startLifetime` seconds after they
// are emitted, so a system is alive while it emits and until its last
// particle dies. A non-looping system therefore stops being alive on its own,
// `startLifetime` after its duration. Time advances once a frame in the
// animation step, in scaled time unless `useUnscaledTime` is set, and only
// while the system is enabled on an active object.
//
// "With children" includes the systems on active descendants of the object.
// Deactivation stops and clears a system; activation plays it again when
// `playOnAwake` is set.
//
// Particles are not simulated, so nothing makes them hit colliders on its own:
// a host or a test reports hits with SendCollisionEvents, and the system
// delivers them as a simulation would (OnParticleCollision on both sides).
#include <span>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class RenderSystem;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
ENGINE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

// One particle's hit of a collider.
struct ParticleCollisionEvent {
  Vector3 intersection{0, 0, 0};
  Vector3 normal{0, 0, 0};  // of the hit surface
  Vector3 velocity{0, 0, 0};  // the particle's, at the hit
  Ref<Component> colliderComponent;  // the collider hit: a Collider or a Collider2D
};

class ParticleSystem : public Component {
public:
  ~ParticleSystem() override;

  // Starts emitting from time 0 unless it is emitting already; a paused system resumes.
  void Play(bool withChildren = true);
  // Holds time (and the particles) until Play.
  void Pause(bool withChildren = true);
  // Ends the emission; live particles finish their lifetime unless cleared.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the live particles (an emitting system goes on emitting).
  void Clear(bool withChildren = true);

  bool IsAlive(bool withChildren = true) const;
  bool IsEmitting() const { return emitting_; }
  // Played and not yet stopped, ended or paused.
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsStopped() const { return !playing_ && !paused_ && !IsAlive(false); }
  // Seconds into the current emission.
  float Time() const { return time_; }

  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool UseUnscaledTime() const { return useUnscaledTime_; }
  void SetUseUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }

  // Called by the render system once a frame.
  void Advance(float seconds);

  // Particles hit colliders. The events replace those of the previous report;
  // then, for each hit object (the object of an event's collider) in the order
  // of its first event, OnParticleCollision goes to the components of this
  // system's object (with the hit object) and to those of the hit object (with
  // this system's object), enabled or not. Nothing happens while the system is
  // not active and enabled; events whose collider is gone or inactive are left out.
  void SendCollisionEvents(std::span<const ParticleCollisionEvent> events);
  // The events of the last report whose collider is on `other`, into `out`
  // (cleared first, its storage reused); returns their count.
  int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

  template <class V>
  void Fields(V& v) {
    v("duration", duration_);
    v("loop", loop_);
    v("startLifetime", startLifetime_);
    v("playOnAwake", playOnAwake_);
    v("useUnscaledTime", useUnscaledTime_);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderSystem;
  template <class F>
  void ForEach(bool withChildren, F&& call);

  float duration_ = 5;
  bool loop_ = true;
  float startLifetime_ = 0;
  bool playOnAwake_ = true;
  bool useUnscaledTime_ = false;

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float particlesLeft_ = 0;  // seconds until the last live particle dies, once emission ended
  RenderSystem* system_ = nullptr;
  int slot_ = -1;
  std::vector<ParticleCollisionEvent> collisionEvents_;
};

}  // namespace engine
