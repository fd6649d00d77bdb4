/*
 * Freezes a body when it hits a collider with the configured water material, and records its
 * position and what it hit.
 */
#include "game/world/props/water_physics.h"

#include "engine/scene/game_object.h"

namespace game {

void WaterPhysics::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  engine::PhysicMaterial* water = _waterMaterial.Get();
  // Materials are compared by identity, so another material with equal settings does not count as
  // water.
  if (!other || !water || other->SharedMaterial() != water) return;
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
  _collidePos = transform().Position();
  _waterCollider = other;
  _meshFilter = other->GetComponent<engine::MeshFilter>();
}

}  // namespace game
