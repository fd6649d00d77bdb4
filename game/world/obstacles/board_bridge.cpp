/*
 * Brings the board down either with a cut-scene, on use, or by setting its final rotation
 * directly, on restore; both share OpenWay.
 */
#include "game/world/obstacles/board_bridge.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void BoardBridge::OnInteract(Player&) {
  ExtensionUtilities::Invoke(_startInteraction);
  // Disposed before the drop starts, so the board already counts as used while the cut-scene
  // plays.
  Dispose();
  Drop().Forget();
}

engine::Task<> BoardBridge::Drop() {
  OpenWay();
  if (BaseAnimation* cutscene = _bridgeDropCutscene.Get())
    co_await cutscene->Play();
  else
    engine::Log::Error("{0}: BoardBridge has no drop cut-scene", gameObject().Path());
  // Reached without a cut-scene too, after the error is logged.
  ExtensionUtilities::Invoke(_endAnimation);
}

void BoardBridge::OnDisposeInitialize() {
  SetIsAvailable(false);
  if (engine::Transform* point = _rotationPoint.Get()) point->SetRotation(engine::math::Euler(_rotationVec));
  OpenWay();
}

void BoardBridge::OpenWay() {
  if (engine::GameObject* link = _link.Get()) link->SetActive(true);
  if (engine::NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(true);
}

}  // namespace game
