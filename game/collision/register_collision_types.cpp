/*
 * Registers the collision package's asset and component classes with the engine's type registry,
 * in one pass without branches. The first template argument is the class being registered, and the
 * second, where present, names the base it extends. Every base named this way has its own entry on
 * an earlier line, so a new class goes below its base. Assets come first, then the manager, the
 * objects, the triggers and the pooled components.
 */
#include "game/collision/register_collision_types.h"

#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"
#include "game/collision/thudra_audio.h"
#include "game/collision/thudra_decals.h"
#include "game/collision/thudra_further_triggers.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_objects.h"
#include "game/collision/thudra_particles.h"
#include "game/collision/thudra_slide_roll_triggers.h"
#include "game/collision/thudra_triggers.h"

namespace game {

void RegisterCollisionTypes(engine::TypeRegistry& types) {
  types.Asset<ThudraTagLibraryBase>();
  types.Asset<ThudraTagLibrary, ThudraTagLibraryBase>();
  types.Asset<ThudraMaterialBase>();
  types.Asset<ThudraMaterial, ThudraMaterialBase>();
  types.Asset<ThudraInteractionBase>();
  types.Asset<ThudraAudioInteraction, ThudraInteractionBase>();
  // The constructor of this class is protected, so the entry serves as the link between
  // ThudraInteractionBase and the decal and particle assets below, not as an asset to create by
  // itself.
  types.Asset<ThudraPlacementInteractionBase, ThudraInteractionBase>();
  types.Asset<ThudraDecalInteraction, ThudraPlacementInteractionBase>();
  types.Asset<ThudraParticleInteraction, ThudraPlacementInteractionBase>();
  types.Component<ThudraManager>();

  types.Component<ThudraObjectBase>();
  types.Component<ThudraObjectSingleMaterial, ThudraObjectBase>();
  types.Component<ThudraObjectRigidbodyBase, ThudraObjectSingleMaterial>();
  types.Component<ThudraObjectRigidbody, ThudraObjectRigidbodyBase>();
  types.Component<ThudraObjectRigidbodyCheap, ThudraObjectRigidbodyBase>();
  // Sits beside the rigidbody classes, not under them: what is written for
  // ThudraObjectRigidbodyBase does not cover it.
  types.Component<ThudraObjectRigidbodyChild, ThudraObjectSingleMaterial>();
  types.Component<ThudraTerrain, ThudraObjectBase>();

  // The 2D and 3D variants of a trigger are siblings under a shared base, never one under the
  // other. Enter triggers belong to the collision branch and stay triggers to the slide and roll
  // branch, while the simple ones hang directly from ThudraTriggerBase.
  types.Component<ThudraTriggerBase>();
  types.Component<ThudraCollisionTriggerBase, ThudraTriggerBase>();
  types.Component<ThudraCollisionTrigger3D, ThudraCollisionTriggerBase>();
  types.Component<ThudraCollisionTriggerWithCooldownBase, ThudraCollisionTriggerBase>();
  types.Component<ThudraCollisionTriggerWithCooldown3D, ThudraCollisionTriggerWithCooldownBase>();
  types.Component<ThudraSimpleCollisionTrigger3D, ThudraTriggerBase>();
  types.Component<ThudraTriggerEnter3D, ThudraCollisionTriggerBase>();
  types.Component<ThudraCollisionTrigger2D, ThudraCollisionTriggerBase>();
  types.Component<ThudraCollisionTriggerWithCooldown2D, ThudraCollisionTriggerWithCooldownBase>();
  types.Component<ThudraSimpleCollisionTrigger2D, ThudraTriggerBase>();
  types.Component<ThudraTriggerEnter2D, ThudraCollisionTriggerBase>();
  types.Component<ThudraSlideAndRollTriggerBase, ThudraTriggerBase>();
  types.Component<ThudraSlideAndRollTrigger3D, ThudraSlideAndRollTriggerBase>();
  types.Component<ThudraTriggerStay3D, ThudraSlideAndRollTriggerBase>();
  types.Component<ThudraSlideAndRollTrigger2D, ThudraSlideAndRollTriggerBase>();
  types.Component<ThudraTriggerStay2D, ThudraSlideAndRollTriggerBase>();
  types.Component<ThudraSpeculativeCollisionTriggerBase, ThudraCollisionTriggerBase>();
  types.Component<ThudraSpeculativeCollisionTrigger3D, ThudraSpeculativeCollisionTriggerBase>();
  types.Component<ThudraSpeculativeCollisionTrigger2D, ThudraSpeculativeCollisionTriggerBase>();
  types.Component<ThudraVelocityCollisionTriggerBase, ThudraTriggerBase>();
  types.Component<ThudraVelocityCollisionTrigger3D, ThudraVelocityCollisionTriggerBase>();
  types.Component<ThudraVelocityCollisionTrigger2D, ThudraVelocityCollisionTriggerBase>();
  types.Component<ThudraParticleCollisionTrigger, ThudraTriggerBase>();

  // Only the objects held by pools are listed here. The pools themselves are instances of a class
  // template that ObjectPoolGroup adds from code, and interaction results are plain objects,
  // neither assets nor components.
  types.Component<PooledObject>();
  types.Component<ThudraAudioSourceBase, PooledObject>();
  types.Component<ThudraAudioSource, ThudraAudioSourceBase>();
  types.Component<ThudraDecalBase, PooledObject>();
  types.Component<ThudraDecal, ThudraDecalBase>();
  types.Component<ThudraDecalManager>();
  types.Component<ThudraParticlesBase, PooledObject>();
  types.Component<ThudraParticles, ThudraParticlesBase>();
}

}  // namespace game
