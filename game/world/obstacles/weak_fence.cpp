/*
 * Switches a set of planks between standing kinematic and lying free. Construct records one pose
 * per plank, in the order of _rigidbodies, and OnMoveToState later reads them back by the same
 * index, so it does nothing until Construct has run. OnTriggerEnter breaks the fence live with a
 * push, while OnDisposeInitialize rebuilds the broken state without one.
 */
#include "game/world/obstacles/weak_fence.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/obstacles/thrown_item.h"

namespace game {

void WeakFence::Construct() {
  // Clearing first lets a repeated call replace the poses instead of appending a second set behind
  // them.
  _startPoints.clear();
  for (const RigidbodyPosition& plank : _rigidbodies) {
    const engine::Rigidbody* body = plank.Body.Get();
    // A plank without a body still gets a default entry, which keeps index i pointing at the same
    // plank in both lists.
    _startPoints.push_back(body ? TransformPoint(body->transform().Position(), body->transform().Rotation(),
                                                 body->transform().LocalScale(), false)
                                : TransformPoint());
  }
  _hasStartPoints = true;
}

void WeakFence::OnTriggerEnter(engine::Collider& other) {
  if (IsDisposed() || !IsThrownItem(other)) return;
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  for (const RigidbodyPosition& plank : _rigidbodies) {
    engine::Rigidbody* body = plank.Body.Get();
    if (!body) continue;
    // The plank has to be freed before the push, because a kinematic body does not respond to
    // forces.
    body->SetIsKinematic(false);
    body->AddForce(engine::Vector3{0, 0, 1} * _pushForce);
  }
  SetLayer("Ignore Raycast");
}

void WeakFence::OnDisposeInitialize() {
  for (const RigidbodyPosition& plank : _rigidbodies) {
    // The broken pose is set before the plank is freed, so the simulation takes over from that
    // pose.
    plank.SetTargetPosition();
    if (engine::Rigidbody* body = plank.Body.Get()) body->SetIsKinematic(false);
  }
  SetLayer("Ignore Raycast");
}

void WeakFence::OnMoveToState() {
  if (IsDisposed() || !_hasStartPoints) return;
  for (std::size_t i = 0; i < _rigidbodies.size() && i < _startPoints.size(); ++i) {
    engine::Rigidbody* body = _rigidbodies[i].Body.Get();
    if (!body) continue;
    // Made kinematic before the move, so that physics no longer drives the plank away from its
    // standing pose.
    body->SetIsKinematic(true);
    body->transform().SetPositionAndRotation(_startPoints[i].Position, _startPoints[i].Rotation);
  }
  SetLayer("Interaction");
}

void WeakFence::SetLayer(const char* layer) { gameObject().SetLayer(engine::LayerMask::NameToLayer(layer)); }

}  // namespace game
