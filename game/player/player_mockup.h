#pragma once
// PlayerMockup: the stand-in body shown while a cut-scene's camera shows the
// player: placed behind the player's position along the flattened view (so
// nearer the steeper the view), facing along it. Nothing shows while the player
// hides.
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/settings/other_game_settings.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/player.h"

namespace game {

class PlayerMockup {
public:
  using Inject = engine::di::Ctor<Player&, HidePlayer&, OtherGameSettings&, engine::Transform&>;
  PlayerMockup(Player& player, HidePlayer& hidePlayer, OtherGameSettings& settings, engine::Transform& mockup);

  void SetToPlayerPosition();
  // Shows the mock-up at the pose, unless the player hides.
  void SetPosition(const engine::Vector3& position, const engine::Quaternion& rotation);
  void Hide();

private:
  Player& _player;
  HidePlayer& _hidePlayer;
  OtherGameSettings& _settings;
  engine::Ref<engine::Transform> _mockup;
};

}  // namespace game
