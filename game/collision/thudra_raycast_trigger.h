#pragma once
// ThudraRaycastTrigger: code that casts a ray (a shot, a footstep) hands the hit
// to the collision package. Every form completes a record with the hit (the hit
// collider's object as the other side, the hit's point and normal, composition
// 1) and gives it to the manager; which material reacts depends on the form:
// - with a tag mask (or a record and no source), the HIT object's material
//   reacts to the caller's tags;
// - with a source physics object, the SOURCE's material reacts to the hit
//   object's tags.
// With `useMaterialComposition` the hit object's composition at the point
// splits the record. No form checks a trigger's switch or the per-step limit,
// and none raises OnTriggered.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics2d/physics2d_types.h"
#include "game/collision/interaction_data.h"
#include "game/collision/thudra_tags.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class IThudraObject;

class ThudraRaycastTrigger {
public:
  static void Trigger(const ThudraTagMask& tagMask, const engine::RaycastHit& hit, const engine::Vector3& velocity,
                      engine::GameObject* fromObject, std::int32_t interactionType, bool useMaterialComposition);
  static void Trigger2D(const ThudraTagMask& tagMask, const engine::RaycastHit2D& hit, const engine::Vector3& velocity,
                        engine::GameObject* fromObject, std::int32_t interactionType, bool useMaterialComposition);
  static void Trigger(IThudraObject& thudraObject, const engine::RaycastHit& hit, const engine::Vector3& velocity,
                      std::int32_t interactionType, bool useMaterialComposition);
  static void Trigger2D(IThudraObject& thudraObject, const engine::RaycastHit2D& hit, const engine::Vector3& velocity,
                        std::int32_t interactionType, bool useMaterialComposition);
  static void Trigger(InteractionData interactionData, const engine::RaycastHit& hit, bool useMaterialComposition);
  static void Trigger(InteractionData interactionData, const engine::RaycastHit& hit, IThudraObject& thudraObject,
                      bool useMaterialComposition);
  static void Trigger2D(InteractionData interactionData, const engine::RaycastHit2D& hit, bool useMaterialComposition);
  static void Trigger2D(InteractionData interactionData, const engine::RaycastHit2D& hit, IThudraObject& thudraObject,
                        bool useMaterialComposition);
};

}  // namespace game
