#pragma once
// WheelEffects: the effect holder on each wheel of a car. When it starts it
// stops the car's smoke particles (a warning when the car has none), takes its
// wheel collider and audio source, and makes the one parent object that skid
// trails of every wheel are laid under ("Skid Trails - Detached").
#include "engine/audio/audio_source.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

class WheelEffects : public engine::Component {
public:
  bool skidding = false;
  bool PlayingAudio = false;

  engine::ParticleSystem* SkidParticles() const { return skidParticles.Get(); }
  engine::WheelCollider* WheelCollider() const { return m_WheelCollider.Get(); }
  engine::AudioSource* AudioSource() const { return m_AudioSource.Get(); }
  // Shared by every wheel; empty until a wheel has started.
  static engine::Transform* SkidTrailsDetachedParent() { return skidTrailsDetachedParent.Get(); }

protected:
  void Start() override;

private:
  static inline engine::Ref<engine::Transform> skidTrailsDetachedParent;
  engine::Ref<engine::ParticleSystem> skidParticles;
  engine::Ref<engine::AudioSource> m_AudioSource;
  engine::Ref<engine::WheelCollider> m_WheelCollider;
};

}  // namespace game
