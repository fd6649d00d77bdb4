/*
 * Handles a bow's supply of arrows and the physics of each arrow. PlaceArrow creates the nocked
 * arrow as a child of _arrowPoint; OnInteract detaches it, calls Shoot and nocks the next. IsFree,
 * set by Shoot, gates both the arrow's FixedUpdate and its trigger callback, so a nocked arrow
 * neither turns nor sticks.
 */
#include "game/world/props/bow.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"

namespace game {

namespace math = engine::math;

// ---- Arrow

engine::Rigidbody* Arrow::Body() {
  // Looked up on first need and then kept, so Start, Shoot and the callbacks can call it in any
  // order.
  if (!_rb) _rb = gameObject().GetComponent<engine::Rigidbody>();
  return _rb.Get();
}

void Arrow::Start() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  // The body reads its centre of mass in its own coordinates: the head's local position.
  if (engine::Transform* head = _arrowHead.Get()) body->SetCenterOfMass(transform().InverseTransformPoint(head->Position()));
  body->ResetInertiaTensor();
}

void Arrow::Shoot(float force) {
  gameObject().SetLayer(0);
  IsFree = true;
  if (engine::Rigidbody* body = Body()) {
    // The body has to leave the kinematic state before it can take a velocity.
    body->SetIsKinematic(false);
    body->SetVelocity({0, 0, force});
  }
}

void Arrow::FixedUpdate() {
  engine::Rigidbody* body = Body();
  if (!IsFree || !body || body->IsKinematic()) return;
  const engine::Vector3 v = body->Velocity();
  transform().SetRotation(math::AngleAxis(std::atan2(v.y, v.x) * math::kRad2Deg, math::kForward));
  engine::Log::Info("{}", IsFree ? "True" : "False");
}

void Arrow::OnTriggerEnter(engine::Collider& other) {
  if (!IsFree) return;
  const int layer = other.gameObject().Layer();
  if (layer != engine::LayerMask::NameToLayer("Default") && layer != engine::LayerMask::NameToLayer("Projectile")) return;
  engine::Log::Info("{}", engine::LayerMask::LayerToName(layer));
  // This also ends the turning, because FixedUpdate skips a kinematic body; IsFree stays true.
  if (engine::Rigidbody* body = Body()) body->SetIsKinematic(true);
}

// ---- Bow

void Bow::Start() {
  _currentArrowCount = _startArrowCount;
  PlaceArrow();
}

void Bow::PlaceArrow() {
  // Cleared first, so that with no arrows left the bow holds none and OnInteract stops at its null
  // check.
  _currentArrow = nullptr;
  engine::Transform* point = _arrowPoint.Get();
  if (_currentArrowCount <= 0 || !point || !_arrowObject) return;
  engine::GameObject& go = engine::Instantiate(_arrowObject, point->Position(), point->Rotation(), point);
  // The nocked arrow takes the layer of its point; Shoot later moves it to layer 0.
  go.SetLayer(point->gameObject().Layer());
  _currentArrow = go.GetComponent<Arrow>();
}

void Bow::OnInteract() {
  if (!IsAvailable()) {
    // Held items are unavailable; the bow stays usable in the hands.
    SetIsAvailable(true);
    return;
  }
  Arrow* arrow = _currentArrow.Get();
  if (!arrow) return;
  // Detached with its world pose kept, so the arrow leaves from where it was nocked and no longer
  // follows the bow.
  arrow->transform().SetParent(nullptr, true);
  arrow->Shoot(_shootPower);
  // The count includes the nocked arrow: starting from 3, the third shot brings it to 0 and
  // PlaceArrow adds nothing.
  --_currentArrowCount;
  PlaceArrow();
}

}  // namespace game
