/*
 * Registers the 2D material, body and collider types in one call; the box and circle entries also
 * name Collider2D, which is registered just before them.
 */
#include "engine/physics2d/register_physics2d_types.h"

#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterPhysics2DTypes(TypeRegistry& types) {
  types.Asset<PhysicsMaterial2D>();
  types.Component<Rigidbody2D>();
  types.Component<Collider2D>();
  types.Component<BoxCollider2D, Collider2D>();
  types.Component<CircleCollider2D, Collider2D>();
}

}  // namespace engine
