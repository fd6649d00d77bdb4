// Joints in the physics world: hinge, ball and fixed constraints between a body
// and a connected body or the world.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

using namespace physics_detail;


// Unhooks the constraint from Bullet before freeing it, since the world holds only a raw pointer.
// The JointState survives, marked dirty with its body pointers cleared, so BuildJoint can fill it
// again.
void WorldImpl::DestroyJoint(JointState& j) {
  if (j.constraint) {
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    // A sleeping body would hang in place after losing its support, so both ends are woken.
    if (j.a && j.a->rb) j.a->rb->activate(true);
    if (j.b && j.b->rb) j.b->rb->activate(true);
  }
  j.a = j.b = nullptr;
  j.dirty = true;
  structureDirty = true;
}

// Makes the Bullet constraint from the joint's settings and the current poses. Each early return
// leaves the joint dirty and without a constraint.
void WorldImpl::BuildJoint(JointState& j) {
  Joint& joint = *j.joint;
  auto bodyOf = [](Rigidbody* body) { return body ? body->state_ : nullptr; };
  BodyState* a = bodyOf(joint.GetComponent<Rigidbody>());
  if (!a || !a->rb || !a->inBullet) return;
  Rigidbody* connected = joint.ConnectedBody();
  BodyState* b = bodyOf(connected);
  // A connected body that is set but not yet in Bullet must not be mistaken for none, which would
  // pin the joint to the world.
  if (connected && (!b || !b->rb || !b->inBullet)) return;
  if (b == a) return;

  Transform& t = joint.transform();
  Vector3 anchorWorld = t.TransformPoint(joint.anchor_);
  // Overwrites the stored connected anchor on every build, so a rebuild takes the bodies' poses at
  // that moment.
  if (joint.autoConfigure_)
    joint.connectedAnchor_ = b ? b->body->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
  Vector3 connectedWorld = b ? b->body->transform().TransformPoint(joint.connectedAnchor_) : joint.connectedAnchor_;
  btTransform ta = a->RigidTransform();
  btTransform tb = b ? b->RigidTransform() : btTransform::getIdentity();
  // Bullet measures pivots from the centre of mass, not the object's origin: unrotated at the
  // origin with com (0, 1, 0), a world anchor at (0, 3, 0) gives pivot (0, 2, 0).
  btVector3 pivotA = ta.inverse() * ToBt(anchorWorld);
  btVector3 pivotB = tb.inverse() * ToBt(connectedWorld);
  btRigidBody& rbA = *a->rb;
  btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();

  std::unique_ptr<btTypedConstraint> c;
  if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
    Vector3 axisWorld = math::Normalize(t.TransformDirection(hinge->axis_));
    // A zero axis has no direction to hinge about, so the object's right axis stands in.
    if (math::SqrMagnitude(axisWorld) == 0) axisWorld = t.Right();
    btVector3 axisA = ta.getBasis().transpose() * ToBt(axisWorld);
    btVector3 axisB = tb.getBasis().transpose() * ToBt(axisWorld);
    auto h = std::make_unique<btHingeConstraint>(rbA, rbB, pivotA, pivotB, axisA, axisB);
    if (hinge->useLimits_)
      h->setLimit(hinge->limits_.min * math::kDeg2Rad, hinge->limits_.max * math::kDeg2Rad);
    // Bullet limits the motor by impulse per step, hence torque times step time; a negative force
    // counts as zero.
    if (hinge->useMotor_)
      h->enableAngularMotor(true, hinge->motor_.targetVelocity * math::kDeg2Rad,
                            std::max(0.0f, hinge->motor_.force) * static_cast<float>(stepDt));
    c = std::move(h);
  } else if (dynamic_cast<FixedJoint*>(&joint)) {
    btTransform frameA(btQuaternion::getIdentity(), pivotA);
    // Expresses A's frame in B's space, so the current relative pose is the one held.
    btTransform frameB = tb.inverse() * ta * frameA;
    c = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
  } else {
    c = std::make_unique<btPoint2PointConstraint>(rbA, rbB, pivotA, pivotB);
  }
  // Force becomes impulse: 500 N at a 0.02 s step breaks above 10 newton seconds. An infinite
  // force keeps Bullet's default threshold.
  if (std::isfinite(joint.breakForce_)) c->setBreakingImpulseThreshold(joint.breakForce_ * static_cast<float>(stepDt));
  // Bullet's flag disables collision between the pair, so the setting is negated.
  world.addConstraint(c.get(), !joint.enableCollision_);
  j.constraint = std::move(c);
  j.a = a;
  j.b = b;
  j.dirty = false;
  rbA.activate(true);
  if (b) b->rb->activate(true);
}

// Only registers the state; a second call for the same joint does nothing.
void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.state_) return;
  auto owned = std::make_unique<JointState>();
  owned->joint = &joint;
  owned->world = this;
  joint.state_ = owned.get();
  impl_->joints.push_back(owned.get());
  impl_->ownedJoints.push_back(std::move(owned));
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  JointState* j = joint.state_;
  if (!j) return;
  WorldImpl& w = *impl_;
  w.DestroyJoint(*j);
  w.joints.erase(std::remove(w.joints.begin(), w.joints.end(), j), w.joints.end());
  joint.state_ = nullptr;
  // Frees the state, so it comes after the constraint and the other pointers to it are gone.
  std::erase_if(w.ownedJoints, [j](const std::unique_ptr<JointState>& p) { return p.get() == j; });
}

void PhysicsWorld::JointChanged(Joint& joint) {
  if (!joint.state_) return;
  impl_->DestroyJoint(*joint.state_);
}

float HingeJoint::Angle() const {
  auto* j = State();
  if (!j || !j->constraint) return 0;
  return static_cast<btHingeConstraint*>(j->constraint.get())->getHingeAngle() * math::kRad2Deg;
}

// Projects A's spin relative to B onto the hinge axis; with no connected body, B counts as still.
float HingeJoint::AngularVelocity() const {
  auto* j = State();
  if (!j || !j->constraint || !j->a) return 0;
  Vector3 axis = math::Normalize(transform().TransformDirection(axis_));
  Vector3 wa = FromBt(j->a->rb->getAngularVelocity());
  Vector3 wb = j->b ? FromBt(j->b->rb->getAngularVelocity()) : Vector3(0);
  return math::Dot(wa - wb, axis) * math::kRad2Deg;
}

}  // namespace engine
