#pragma once
// WaterPhysics: an object that stops where it touches water. Its first
// collision with a collider whose physic material is the water's makes the body
// kinematic, and the water collider and its mesh filter are remembered.
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class WaterPhysics : public engine::Component {
public:
  engine::Collider* WaterCollider() const { return _waterCollider.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_rigidbody", _rigidbody);
    v("_waterMaterial", _waterMaterial);
    v("_waterDelta", _waterDelta);
    v("_waterPosUpdateDelay", _waterPosUpdateDelay);
  }

protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

private:
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::PhysicMaterial> _waterMaterial;
  float _waterDelta = 0;
  float _waterPosUpdateDelay = 0.1f;
  engine::Vector3 _collidePos{0, 0, 0};
  engine::Ref<engine::Collider> _waterCollider;
  engine::Ref<engine::MeshFilter> _meshFilter;
};

}  // namespace game
