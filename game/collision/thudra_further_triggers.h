#pragma once
// More ways of turning physics into records, on the trigger framework:
// - speculative collision triggers fire for contact points that are new on the
//   touching object, also while a collision lasts, so that a body tumbling over
//   a surface sounds at each fresh point and not again for points that stay;
// - velocity-change collision triggers measure a hit by how much it changed the
//   own body's velocity rather than by the closing speed;
// - the particle collision trigger turns particles that hit colliders into records.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/collision/thudra_rigidbody_wrapper.h"
#include "game/collision/thudra_triggers.h"

namespace game {

// A contact point a speculative trigger knows, in the local frame of the
// touching physics object, and the physics steps it is still known for.
struct SpeculativeCollisionContact {
  int Lifetime = 0;
  engine::Vector3 RelativeContactPoint{0, 0, 0};

  bool IsAlive() const { return Lifetime > 0; }
  bool operator==(const SpeculativeCollisionContact& other) const {
    return RelativeContactPoint == other.RelativeContactPoint;
  }
};

class ThudraSpeculativeCollisionTriggerBase : public ThudraCollisionTriggerBase {
public:
  int MaxCollisionsPerFrame() const { return _maxCollisionsPerFrame; }
  void SetMaxCollisionsPerFrame(int n) { _maxCollisionsPerFrame = n; }
  float ContactPointComparisonThreshold() const { return _contactPointComparisonThreshold; }
  void SetContactPointComparisonThreshold(float squaredDistance) { _contactPointComparisonThreshold = squaredDistance; }
  int ContactPointLifetime() const { return _contactPointLifetime; }
  void SetContactPointLifetime(int steps) { _contactPointLifetime = steps; }
  const std::vector<SpeculativeCollisionContact>& KnownContacts() const { return continousCollisionContacts; }

  template <class V>
  void Fields(V& v) {
    ThudraCollisionTriggerBase::Fields(v);
    v("_maxCollisionsPerFrame", _maxCollisionsPerFrame);
    v("_contactPointComparisonThreshold", _contactPointComparisonThreshold);
    v("_contactPointLifetime", _contactPointLifetime);
  }

protected:
  // Ageing, at the start of each physics step (before its contact reports): a
  // known point loses a step; one with none left is forgotten.
  void FixedUpdate() override;
  // Admission, then every contact: a point within the threshold (squared
  // distance strictly below it) of a known one refreshes it; a new one is
  // remembered and, while this report has processed fewer than
  // MaxCollisionsPerFrame new points, processed as a collision contact. A new
  // point beyond the limit is remembered all the same.
  void onCollision(const IThudraCollisionWrapper& collision);

private:
  int _maxCollisionsPerFrame = 2;
  float _contactPointComparisonThreshold = 0.001f;
  int _contactPointLifetime = 2;
  std::vector<SpeculativeCollisionContact> continousCollisionContacts;
};

class ThudraSpeculativeCollisionTrigger3D : public ThudraSpeculativeCollisionTriggerBase {
protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
};

class ThudraSpeculativeCollisionTrigger2D : public ThudraSpeculativeCollisionTriggerBase {
protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

// Collision records whose velocity blends the closing velocity and the change
// the collision made to the own body's velocity (the body's live velocity after
// the response against the one cached before the step): influence 0 gives the
// closing velocity, 1 (the default) the change alone. No low-speed gate. A
// trigger whose object has no rigid body (an error when it is made) skips
// every call after admitting it.
class ThudraVelocityCollisionTriggerBase : public ThudraTriggerBase {
public:
  float VelocityChangeInfluence() const { return _velocityChangeInfluence; }
  void SetVelocityChangeInfluence(float t) { _velocityChangeInfluence = t; }

  template <class V>
  void Fields(V& v) {
    ThudraTriggerBase::Fields(v);
    v("_velocityChangeInfluence", _velocityChangeInfluence);
  }

protected:
  void Awake() override;
  void onCollision(const IThudraCollisionWrapper& collision);
  void buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact, const VelocityData& own,
                            const VelocityData& other, const std::optional<ThudraTagMask>& tagMask,
                            float compositionValue) override;

private:
  float _velocityChangeInfluence = 1;
  std::optional<ThudraRigidbodyWrapper> rigidbodyWrapper;
};

class ThudraVelocityCollisionTrigger3D : public ThudraVelocityCollisionTriggerBase {
protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class ThudraVelocityCollisionTrigger2D : public ThudraVelocityCollisionTriggerBase {
protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// Particles that hit colliders. With `_particles` set the trigger belongs to a
// particle system: the events are that system's against the hit object, the
// target is MainTarget and the other side is the hit collider's physics object.
// Without, the trigger belongs to an object particles hit: the events are the
// other object's system's against this object, the target is the physics
// object of the hit collider and the other side the system's. A call counts
// once, however many events it carries; there is no low-speed gate and no
// contact mode, and every record carries composition 1.
class ThudraParticleCollisionTrigger : public ThudraTriggerBase {
public:
  engine::ParticleSystem* Particles() const { return _particles.Get(); }
  void SetParticles(engine::ParticleSystem* particles) { _particles = particles; }

  template <class V>
  void Fields(V& v) {
    ThudraTriggerBase::Fields(v);
    v("_particles", _particles);
  }

protected:
  void OnParticleCollision(engine::GameObject& other) override;

private:
  void processParticleCollision(const engine::ParticleCollisionEvent& event, engine::GameObject& other,
                                bool hasParticles);

  engine::Ref<engine::ParticleSystem> _particles;
  std::vector<engine::ParticleCollisionEvent> collisionEvents;
};

}  // namespace game
