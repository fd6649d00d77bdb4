#include "game/player/player.h"

#include "engine/scene/transform.h"

namespace game {

engine::Vector3 Player::Position() const { return _bindings.transform().Position(); }
engine::Quaternion Player::Rotation() const { return _bindings.transform().Rotation(); }
void Player::SetPosition(const engine::Vector3& position) { _bindings.transform().SetPosition(position); }
void Player::SetRotation(const engine::Quaternion& rotation) { _bindings.transform().SetRotation(rotation); }
void Player::SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) {
  _bindings.transform().SetPositionAndRotation(position, rotation);
}

}  // namespace game
