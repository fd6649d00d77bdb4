/*
 * Simulates the ray-cast wheels of one body for one step of dt seconds. Run first decides whether
 * the body is awake, then casts a ray per wheel and pushes the body up with spring and damper
 * impulses. Each grounded wheel leaves a Contact, whose load limits the tyre friction worked out
 * in a later pass, after motor and brake have changed the wheel spin. The last pass derives the
 * visible wheel poses from compression and spin, so the order of the passes matters.
 */
#include "engine/physics/detail/wheel_solver.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/detail/world_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/game_object.h"

namespace engine {

using namespace physics_detail;

namespace {

// The ground below a wheel: the nearest solid that is not part of the car.
class GroundCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
  GroundCallback(const btVector3& from, const btVector3& to, const BodyState& self, std::uint32_t mask)
      : ClosestRayResultCallback(from, to), self_(self), mask_(mask) {}
  // Skips the car's own body, objects without contact response and triggers, so a wheel rests only
  // on solid ground. The collision filter group is tested as layer bits against the mask.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kBodyObject && o->getUserPointer() == &self_) return false;
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (o->getUserIndex() == kTriggerObject) return false;
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) != 0;
  }

private:
  const BodyState& self_;
  std::uint32_t mask_;
};

// What the suspension pass hands to the tyre pass. The point is where forces act, already shifted
// by forceAppPointDistance, not the raw ray hit.
struct Contact {
  WheelCollider* wheel;
  btVector3 point, normal, forward, side;
  float load;
};

}  // namespace

void WheelSolver::Run(WorldImpl& w, BodyState& b, float dt) {
  btRigidBody& rb = *b.rb;
  Rigidbody& body = *b.body;
  // Torque or steering wakes a sleeping car; a car at rest without input stays asleep.
  for (WheelCollider* wheel : b.wheels)
    if (wheel->motorTorque_ != 0 || wheel->steerAngle_ != wheel->lastSteer_ || wheel->angularVelocity_ != 0) {
      rb.activate(true);
      break;
    }
  // A sleeping body keeps the hits and poses of its last active step.
  if (!rb.isActive()) return;
  Vector3 up = b.rotation * math::kUp;
  int grounded = 0;
  std::vector<Contact> contacts;
  contacts.reserve(b.wheels.size());
  // Every wheel carries an equal share, airborne ones included: 1200 kg on four wheels gives 300
  // kg each.
  float sprung = body.mass_ / static_cast<float>(std::max<std::size_t>(1, b.wheels.size()));
  // Only gravity along the body's down axis loads the springs; on its roof the car gets 0.
  float g = std::max(0.0f, -math::Dot(w.gravity, up));

  // Suspension: one ray per wheel from its top along the body's down axis.
  for (WheelCollider* wheel : b.wheels) {
    Transform& t = wheel->transform();
    Vector3 top = t.TransformPoint(wheel->center_);
    float travel = wheel->suspensionDistance_;
    float reach = travel + wheel->radius_;
    btVector3 from = ToBt(top), to = ToBt(top - up * reach);
    GroundCallback ray(from, to, b, w.collideMask[wheel->gameObject().Layer()]);
    ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.world.rayTest(from, to, ray);
    // Remembered so that a steering angle that is merely held does not wake the car again.
    wheel->lastSteer_ = wheel->steerAngle_;
    Quaternion steer = math::AngleAxis(wheel->steerAngle_, up);
    Vector3 forward = steer * (b.rotation * math::kForward);
    float previous = wheel->compression_;
    bool wasGrounded = wheel->grounded_;
    wheel->grounded_ = ray.hasHit();
    if (!ray.hasHit()) {
      wheel->compression_ = 0;
      wheel->hit_ = WheelHit{};
    } else {
      float distance = ray.m_closestHitFraction * reach;
      // With travel 0.3 and radius 0.5 the reach is 0.8, so a hit at 0.6 compresses by 0.2. Hits
      // nearer than the radius stay at full travel.
      float c = std::clamp(reach - distance, 0.0f, travel);
      wheel->compression_ = c;
      Vector3 n = math::Normalize(FromBt(ray.m_hitNormalWorld));
      Vector3 p = FromBt(ray.m_hitPointWorld);
      // The mass the body shows to a push along up at the hit point; the floor avoids dividing by
      // zero.
      float mEff = 1.0f / std::max(rb.computeImpulseDenominator(ToBt(p), ToBt(up)), 1e-6f);
      // Spring and damper around the target position, carrying the sprung weight there;
      // stiffness and damping are capped so that an explicit step stays stable.
      const JointSpring& s = wheel->suspensionSpring_;
      // At dt 0.02 the cap is 500 x mEff: an mEff of 60 limits a 35000 spring to 30000.
      float k = std::min(s.spring, 0.2f * mEff / (dt * dt));
      float d = std::min(s.damper, 0.5f * mEff / dt);
      // On landing the previous compression is just the airborne 0, so a rate taken from it would
      // give a false damper kick.
      float rate = wasGrounded ? (c - previous) / dt : 0.0f;
      // With 300 kg sprung, g 9.81, spring 35000 and compression 0.05 past the target, a still
      // wheel gives 2943 + 1750 = 4693 N.
      float force = sprung * g + k * (c - std::clamp(s.targetPosition, 0.0f, 1.0f) * travel) + d * rate;
      // Suspension may push the body up but never pull it down to the ground.
      force = std::max(0.0f, force);
      Vector3 at = p + up * wheel->forceAppPointDistance_;
      rb.applyImpulse(ToBt(up * (force * dt)), ToBt(at) - rb.getCenterOfMassPosition());
      // Forward is flattened into the ground plane so that friction acts along the slope, not into
      // it.
      Vector3 fwdGround = math::Normalize(forward - n * math::Dot(forward, n));
      Vector3 sideGround = math::Normalize(math::Cross(n, fwdGround));
      wheel->hit_ = WheelHit{};
      if (ColliderState* hitState = w.ColliderOf(ray.m_collisionObject, -1)) wheel->hit_.collider = hitState->collider;
      wheel->hit_.point = p;
      wheel->hit_.normal = n;
      wheel->hit_.forwardDir = fwdGround;
      wheel->hit_.sidewaysDir = sideGround;
      wheel->hit_.force = force;
      contacts.push_back({wheel, ToBt(at), ToBt(n), ToBt(fwdGround), ToBt(sideGround), force});
      ++grounded;
    }
  }

  // Tyres: wheel spin from motor and brake, then friction impulses that remove
  // the slip, within the grip the load gives. Each wheel takes its share.
  for (WheelCollider* wheel : b.wheels) {
    float inertia = 0.5f * wheel->mass_ * wheel->radius_ * wheel->radius_;
    float& omega = wheel->angularVelocity_;
    omega += wheel->motorTorque_ / inertia * dt;
    float brake = (wheel->brakeTorque_ + wheel->dampingRate_) / inertia * dt;
    // Braking stops at zero and cannot reverse the spin: omega 1 with brake 3 ends at 0.
    omega = omega > 0 ? std::max(0.0f, omega - brake) : std::min(0.0f, omega + brake);
  }
  for (const Contact& c : contacts) {
    WheelCollider& wheel = *c.wheel;
    float inertia = 0.5f * wheel.mass_ * wheel.radius_ * wheel.radius_;
    float r = wheel.radius_;
    btVector3 rel = c.point - rb.getCenterOfMassPosition();
    // Read afresh for each contact, so it includes the suspension impulses and those of the wheels
    // handled before.
    btVector3 v = rb.getVelocityInLocalPoint(rel);
    float vLong = v.dot(c.forward);
    float vLat = v.dot(c.side);
    // Grounded wheels all correct the same body velocity, so each divides by their number;
    // otherwise four wheels together would overcorrect.
    float share = static_cast<float>(grounded);
    float denomLong = rb.computeImpulseDenominator(c.point, c.forward) * share;
    float denomLat = rb.computeImpulseDenominator(c.point, c.side) * share;
    float slip = wheel.angularVelocity_ * r - vLong;
    // The impulse that would bring slip to zero, counting both the change in wheel spin and the
    // body's own response.
    float jLong = slip / (r * r / inertia + denomLong);
    float jLat = -vLat / std::max(denomLat, 1e-6f);
    float muLong = wheel.forwardFriction_.extremumValue * wheel.forwardFriction_.stiffness;
    float muLat = wheel.sidewaysFriction_.extremumValue * wheel.sidewaysFriction_.stiffness;
    float maxLong = muLong * c.load * dt, maxLat = muLat * c.load * dt;
    // Friction ellipse: scale both when the demand leaves it.
    float e = (maxLong > 0 ? (jLong / maxLong) * (jLong / maxLong) : 0) + (maxLat > 0 ? (jLat / maxLat) * (jLat / maxLat) : 0);
    if (e > 1) {
      // Demands of 1.5 and 2 times the limits give e = 6.25 and scale 0.4, leaving 0.6 and 0.8,
      // exactly on the ellipse.
      float scale = 1 / std::sqrt(e);
      jLong *= scale;
      jLat *= scale;
    }
    // An axis without grip was left out of e, so its demand has to be dropped here.
    if (maxLong <= 0) jLong = 0;
    if (maxLat <= 0) jLat = 0;
    rb.applyImpulse(c.forward * jLong + c.side * jLat, rel);
    // The ground's reaction on the wheel: driving the car forward slows the spin.
    wheel.angularVelocity_ -= jLong * r / inertia;
    // The slip that grip could not remove; about zero while the demand stays inside the ellipse.
    float residual = slip - jLong * (r * r / inertia + denomLong);
    // The 1 m/s floor keeps the ratio bounded near standstill.
    wheel.hit_.forwardSlip = residual / std::max(std::abs(vLong), 1.0f);
    wheel.hit_.sidewaysSlip = vLat / std::max(std::abs(vLong), 1.0f);
  }

  // Poses: the wheel centre along the suspension, steered and spun.
  for (WheelCollider* wheel : b.wheels) {
    Transform& t = wheel->transform();
    Vector3 top = t.TransformPoint(wheel->center_);
    float extension = wheel->suspensionDistance_ - (wheel->grounded_ ? wheel->compression_ : 0.0f);
    wheel->spin_ = std::fmod(wheel->spin_ + wheel->angularVelocity_ * dt, 2 * math::kPi);
    wheel->pose_ = top - up * extension;
    // Applied right to left: spin about the wheel's own axle, then the body's rotation, then
    // steering about the body's up axis.
    wheel->poseRotation_ = math::AngleAxis(wheel->steerAngle_, up) * b.rotation *
                           math::AngleAxis(wheel->spin_ * math::kRad2Deg, math::kRight);
  }
}

}  // namespace engine
