/*
 * Describes the physics asset and component types to a TypeRegistry, giving each derived type its
 * base as a second template argument, with bases listed ahead of the types that name them.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/physics/joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Asset<PhysicMaterial>();
  types.Component<Rigidbody>();
  types.Component<Collider>();
  // The primitive colliders hang off this intermediate type, mirroring the C++ chain in which
  // their Fields call CenteredCollider::Fields first.
  types.Component<CenteredCollider, Collider>();
  types.Component<BoxCollider, CenteredCollider>();
  types.Component<SphereCollider, CenteredCollider>();
  types.Component<CapsuleCollider, CenteredCollider>();
  types.Component<MeshCollider, Collider>();
  types.Component<WheelCollider, Collider>();
  types.Component<Joint>();
  types.Component<HingeJoint, Joint>();
  types.Component<BallJoint, Joint>();
  types.Component<FixedJoint, Joint>();
}

}  // namespace engine
