/*
 * Poses and toggles a single transform: SetToPlayerPosition works out a pose and hands it to
 * SetPosition, which alone activates the object, while Hide deactivates it.
 */
#include "game/player/player_mockup.h"

#include "engine/scene/game_object.h"

namespace game {

PlayerMockup::PlayerMockup(Player& player, HidePlayer& hidePlayer, OtherGameSettings& settings,
                           engine::Transform& mockup)
    : _player(player), _hidePlayer(hidePlayer), _settings(settings), _mockup(mockup) {}

void PlayerMockup::SetToPlayerPosition() {
  engine::Vector3 view = _player.CameraPoint().Forward();
  view.y = 0;  // not renormalised: the offset shrinks with the pitch
  // At a pitch of 60 degrees the flattened view has length 0.5, so an offset of 2 puts the mock-up
  // 1 unit back.
  const engine::Vector3 position = _player.Position() - view * _settings.PlayerMockupOffset();
  SetPosition(position, engine::math::LookRotation(view, engine::math::kUp));
}

void PlayerMockup::SetPosition(const engine::Vector3& position, const engine::Quaternion& rotation) {
  // Returning here changes nothing: a mock-up that is already shown stays shown until Hide is
  // called.
  if (_hidePlayer.IsHid()) return;
  engine::Transform* mockup = _mockup.Get();
  if (!mockup) return;
  mockup->gameObject().SetActive(true);
  mockup->SetPositionAndRotation(position, rotation);
}

void PlayerMockup::Hide() {
  if (engine::Transform* mockup = _mockup.Get()) mockup->gameObject().SetActive(false);
}

}  // namespace game
