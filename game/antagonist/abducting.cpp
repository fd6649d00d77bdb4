/*
 * Moves the characters into place first, so the place's own sequence starts from the final
 * positions.
 */
#include "game/antagonist/abducting.h"

#include "engine/core/math.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

engine::Task<> BaseAbduction::Abduct(Antagonist& antagonist, Player& player) {
  player.SetPositionAndRotation(_playerPoint->Position(), _playerPoint->Rotation());
  player.CameraPoint().SetLocalRotation(engine::math::Identity());
  engine::Ref<engine::Transform> teleport;
  if (ExtensionUtilities::TryGetRandom(_antagonistTeleport, teleport))
    antagonist.SetPositionAndRotation(teleport->Position(), teleport->Rotation());
  // The player and the events are passed by reference and must outlive the awaited sequence.
  co_await OnAbduct(player, _events);
}

}  // namespace game
