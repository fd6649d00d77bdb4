/*
 * Gathers what a wheel's effects need, searching for particles from the car's root but for the
 * collider and audio source on the wheel's own object.
 */
#include "game/world/cars/wheel_effects.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

void WheelEffects::Start() {
  skidParticles = transform().Root().gameObject().GetComponentInChildren<engine::ParticleSystem>();
  // The wheel's name leads the line, standing for the warning's context object.
  if (engine::ParticleSystem* particles = skidParticles.Get())
    particles->Stop();
  else
    engine::Log::Warning("{} no particle system found on car to generate smoke particles", gameObject());
  m_WheelCollider = gameObject().GetComponent<engine::WheelCollider>();
  m_AudioSource = gameObject().GetComponent<engine::AudioSource>();
  PlayingAudio = false;
  // The reference is static: the first wheel to start creates the object, and later ones find it
  // set and reuse it.
  if (!skidTrailsDetachedParent)
    skidTrailsDetachedParent = &engine::World::Get().CreateGameObject("Skid Trails - Detached").transform();
}

}  // namespace game
