#include "game/world/item_kinds.h"

#include "engine/scene/game_object.h"
#include "game/player/player.h"
#include "game/world/doors/one_shot_doors.h"

namespace game {

bool Key::TryApplyTo(Lock& lock, Player& player) {
  BaseAnimation* model = _keyModel.Get();
  if (!model) return false;
  model->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
  model->gameObject().SetActive(true);
  lock.Unlock(*model);
  player.DestroyItem();
  return true;
}

}  // namespace game
