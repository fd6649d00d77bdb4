// The fixed step of the physics world: kinematic moves, wheels, the Bullet step,
// write-back to transforms, joints that broke, and the trigger and collision
// callbacks derived from pair tracking.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/wheel_solver.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kTouchDistance = 0.005f;

enum class Phase { Enter, Stay, Exit };

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

Vector3 VelocityBefore(const ColliderState& s) {
  return s.body && s.body->rb ? s.body->velocityBefore : Vector3(0);
}

// Calls `call(component)` on every component of the collider's object and of
// its body's object (when that is another object), enabled or not, that wants
// the callback. `prepare` runs once before the first call.
template <class P, class F>
void ForTargets(ColliderState& self, ColliderState& other, ComponentCallbacks::Physics which, P&& prepare, F&& call) {
  GameObject* bodyObject = self.body ? &self.body->body->gameObject() : nullptr;
  ForEachCallbackTaker(self.collider->gameObject(), bodyObject, which, [&] { return !self.dead && !other.dead; },
                       prepare, call);
}

void FillCollision(Collision& out, ColliderState& self, ColliderState& other, const Pair* pair, bool selfIsA) {
  out.collider = other.collider;
  out.rigidbody = other.body ? other.body->body : nullptr;
  out.contacts.clear();
  out.impulse = Vector3(0);
  out.relativeVelocity = Vector3(0);
  if (!pair) return;
  out.relativeVelocity = VelocityBefore(other) - VelocityBefore(self);
  for (const ContactRecord& c : pair->contacts) {
    ContactPoint p;
    Vector3 normalOnB = FromBt(c.normalOnB);
    p.point = FromBt(selfIsA ? c.pointOnB : c.pointOnA);
    p.normal = selfIsA ? normalOnB : -normalOnB;
    p.thisCollider = self.collider;
    p.otherCollider = other.collider;
    p.separation = c.distance;
    out.contacts.push_back(p);
    out.impulse += p.normal * c.impulse;
  }
}

}  // namespace

void PhysicsWorld::FixedStep(double dt) {
  WorldImpl& w = *impl_;
  w.inStep = true;
  w.stepDt = dt;
  Sync();
  float step = static_cast<float>(dt);

  // Kinematic targets, frozen axes, and the velocities before the solve.
  for (BodyState* b : w.bodies) {
    if (!b->rb || !b->inBullet) continue;
    btRigidBody& rb = *b->rb;
    Rigidbody& body = *b->body;
    if (b->movePosition || b->moveRotation) {
      Vector3 target = b->movePosition.value_or(b->position);
      Quaternion targetRotation = b->moveRotation.value_or(b->rotation);
      body.transform().SetPositionAndRotation(target, targetRotation);
      b->position = body.transform().Position();
      b->rotation = body.transform().Rotation();
      rb.setWorldTransform(b->RigidTransform());
      // A kinematic body keeps the pose of the last step as its interpolation
      // pose: Bullet derives its velocity for the step from the two.
      if (!body.isKinematic_) rb.setInterpolationWorldTransform(rb.getWorldTransform());
      w.world.updateSingleAabb(&rb);
      rb.activate(true);
      for (ColliderState* t : b->triggers) {
        w.ReadPose(*t);
        w.MoveOwnObject(*t);
      }
      b->movePosition.reset();
      b->moveRotation.reset();
    }
    if (body.isKinematic_) {
      // The velocity Bullet is about to derive from the move since the last step.
      b->velocityBefore =
          FromBt(rb.getWorldTransform().getOrigin() - rb.getInterpolationWorldTransform().getOrigin()) / step;
      continue;
    }
    if (body.constraints_ != RigidbodyConstraints::None) {
      rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
      rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    }
    b->velocityBefore = FromBt(rb.getLinearVelocity());
  }
  for (BodyState* b : w.bodies)
    if (b->rb && b->inBullet && !b->wheels.empty() && !b->body->isKinematic_) WheelSolver::Run(w, *b, step);

  w.world.stepSimulation(step, 0);

  // Write the moved bodies back to their transforms.
  for (BodyState* b : w.bodies) {
    if (!b->rb || !b->inBullet || b->body->isKinematic_ || !b->rb->isActive()) continue;
    btRigidBody& rb = *b->rb;
    Rigidbody& body = *b->body;
    const btTransform& t = rb.getWorldTransform();
    Quaternion q = FromBt(t.getRotation());
    Vector3 p = FromBt(t.getOrigin()) - q * b->com;
    RigidbodyConstraints c = body.constraints_;
    if (c != RigidbodyConstraints::None) {
      if (HasAny(c, RigidbodyConstraints::FreezePositionX)) p.x = b->position.x;
      if (HasAny(c, RigidbodyConstraints::FreezePositionY)) p.y = b->position.y;
      if (HasAny(c, RigidbodyConstraints::FreezePositionZ)) p.z = b->position.z;
      if ((c & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) q = b->rotation;
    }
    if (std::isfinite(body.maxAngularVelocity_)) {
      btVector3 av = rb.getAngularVelocity();
      btScalar len = av.length();
      if (len > body.maxAngularVelocity_) rb.setAngularVelocity(av * (body.maxAngularVelocity_ / len));
    }
    Transform& tr = body.transform();
    tr.SetPositionAndRotation(p, q);
    b->position = tr.Position();
    b->rotation = tr.Rotation();
    if (c != RigidbodyConstraints::None) {
      rb.setWorldTransform(b->RigidTransform());
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }
    for (ColliderState* s : b->triggers) {
      w.ReadPose(*s);
      w.MoveOwnObject(*s);
    }
  }
  w.seenStamp = Transform::ChangeStamp();

  // Joints whose impulse passed their break force are gone.
  for (JointState* j : w.joints)
    if (j->constraint && !j->constraint->isEnabled()) {
      w.DestroyJoint(*j);
      j->dirty = false;
      engine::Destroy(*j->joint);
    }

  w.inStep = false;
  w.callbacksDue = true;
}

void PhysicsWorld::FixedStepCallbacks() {
  WorldImpl& w = *impl_;
  if (!w.callbacksDue) return;
  w.callbacksDue = false;
  w.delivering = true;
  DeliverCallbacks();
  w.delivering = false;
}

void PhysicsWorld::DeliverCallbacks() {
  WorldImpl& w = *impl_;
  for (std::size_t i = 0; i < w.currentCount; ++i) w.current[i].contacts.clear();
  w.currentCount = 0;
  w.currentIndex.Clear();
  // Without a component that can take a callback there is nothing to track:
  // the pairs of the previous step could only give exits nobody receives.
  if (!w.listeners.Refresh(w.colliders)) {
    w.previousCount = 0;
    w.previousIndex.Clear();
    return;
  }
  // Gather this step's touching pairs from Bullet's manifolds, for colliders
  // whose objects have listeners.
  int manifolds = w.dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
    int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // Points of one manifold nearly always name the same two colliders: look the pair up once.
    // Only compound bodies need a look-up per point.
    bool perPoint0 = o0->getUserIndex() == kBodyObject && !static_cast<const BodyState*>(o0->getUserPointer())->direct;
    bool perPoint1 = o1->getUserIndex() == kBodyObject && !static_cast<const BodyState*>(o1->getUserPointer())->direct;
    ColliderState* fixed0 = perPoint0 ? nullptr : w.ColliderOf(o0, -1);
    ColliderState* fixed1 = perPoint1 ? nullptr : w.ColliderOf(o1, -1);
    if (!perPoint0 && !perPoint1 && !(fixed0 && fixed0->listens) && !(fixed1 && fixed1->listens)) continue;
    ColliderState* last0 = nullptr;
    ColliderState* last1 = nullptr;
    Pair* lastPair = nullptr;
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderState* c0 = perPoint0 ? w.ColliderOf(o0, pt.m_index0) : fixed0;
      ColliderState* c1 = perPoint1 ? w.ColliderOf(o1, pt.m_index1) : fixed1;
      Pair* pair = nullptr;
      if (c0 == last0 && c1 == last1 && lastPair) {
        pair = lastPair;
      } else {
        if (!c0 || !c1 || c0 == c1 || c0->dead || c1->dead) continue;
        if (!c0->listens && !c1->listens) continue;
        if (!c0->body && !c1->body) continue;
        if (c0->body && c0->body == c1->body) continue;
        if (!LayersCollide(c0->layer, c1->layer)) continue;
        std::uint64_t key = PairKey(c0->serial, c1->serial);
        bool added = false;
        std::size_t index = w.currentIndex.Insert(key, w.currentCount, added);
        if (added) {
          if (w.currentCount == w.current.size()) w.current.emplace_back();
          Pair& p = w.current[w.currentCount++];
          p.key = key;
          p.a = c0;
          p.b = c1;
          p.trigger = c0->collider->IsTrigger() || c1->collider->IsTrigger();
          p.contacts.clear();
        }
        pair = &w.current[index];
        last0 = c0;
        last1 = c1;
        lastPair = pair;
      }
      Pair& p = *pair;
      ContactRecord r{pt.getPositionWorldOnA(), pt.getPositionWorldOnB(), pt.m_normalWorldOnB, pt.getDistance(),
                      pt.getAppliedImpulse()};
      if (p.a != c0) {
        std::swap(r.pointOnA, r.pointOnB);
        r.normalOnB = -r.normalOnB;
      }
      p.contacts.push_back(r);
    }
  }

  // Transitions against the previous step, then delivery. Callbacks may remove
  // colliders: removed states stay readable (dead) until the step ends.
  Collision& collision = w.report;
  auto deliver = [&](Pair& p, Phase phase, const Pair* contacts) {
    ColliderState& a = *p.a;
    ColliderState& b = *p.b;
    for (int side = 0; side < 2; ++side) {
      ColliderState& self = side == 0 ? a : b;
      ColliderState& other = side == 0 ? b : a;
      if (self.dead || other.dead) return;
      using Which = ComponentCallbacks::Physics;
      if (p.trigger) {
        Collider& o = *other.collider;
        Which which = phase == Phase::Enter ? Which::TriggerEnter : phase == Phase::Stay ? Which::TriggerStay : Which::TriggerExit;
        ForTargets(self, other, which, [] {}, [&](Component& c) {
          if (phase == Phase::Enter) ComponentCallbacks::TriggerEnter(c, o);
          else if (phase == Phase::Stay) ComponentCallbacks::TriggerStay(c, o);
          else ComponentCallbacks::TriggerExit(c, o);
        });
      } else {
        Which which =
            phase == Phase::Enter ? Which::CollisionEnter : phase == Phase::Stay ? Which::CollisionStay : Which::CollisionExit;
        ForTargets(self, other, which, [&] { FillCollision(collision, self, other, contacts, side == 0); },
                   [&](Component& c) {
                     if (phase == Phase::Enter) ComponentCallbacks::CollisionEnter(c, collision);
                     else if (phase == Phase::Stay) ComponentCallbacks::CollisionStay(c, collision);
                     else ComponentCallbacks::CollisionExit(c, collision);
                   });
      }
    }
  };
  for (std::size_t i = 0; i < w.currentCount; ++i) {
    Pair& p = w.current[i];
    std::size_t prev = w.previousIndex.Find(p.key);
    bool stay = prev != PairIndex::kNone && w.previous[prev].a != nullptr;
    deliver(p, stay ? Phase::Stay : Phase::Enter, &p);
  }
  for (std::size_t i = 0; i < w.previousCount; ++i) {
    Pair& p = w.previous[i];
    if (!p.a || p.a->dead || p.b->dead) continue;
    if (w.currentIndex.Find(p.key) != PairIndex::kNone) continue;
    deliver(p, Phase::Exit, nullptr);
  }

  // This step's pairs become the previous ones; pairs of removed colliders drop.
  std::swap(w.previous, w.current);
  std::swap(w.previousIndex, w.currentIndex);
  w.previousCount = w.currentCount;
  for (std::size_t i = 0; i < w.previousCount; ++i) {
    Pair& p = w.previous[i];
    if (p.a && (p.a->dead || p.b->dead)) p.a = p.b = nullptr;
  }
  w.currentCount = 0;
  w.currentIndex.Clear();
}

}  // namespace engine
