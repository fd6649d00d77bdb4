#pragma once
// AntagonistEarsSensor: the antagonist's hearing. The player's steps are heard
// within the hearing distance while the run record lets the antagonist notice the
// player and the player does not crouch; world noises are heard within their own
// radius, on every difficulty. Nothing inside a mute box is heard.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/check_volume.h"
#include "game/base/contracts/hearing.h"
#include "game/player/player.h"

namespace game {

struct HearableSound {
  // 1 for the player's steps, the noise's own otherwise.
  int Priority = 0;
  engine::Vector3 Position{0, 0, 0};
};

class AntagonistEarsSensor : public IAntagonistEars, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IAntagonistEars>;
  using Inject = engine::di::Ctor<Player&, AntagonistBody&, AntagonistStats&, CheckVolume&>;
  AntagonistEarsSensor(Player& player, AntagonistBody& antagonist, AntagonistStats& stats, CheckVolume& checkVolume);

  // A world noise of `soundRadius` at `position`.
  void HearSound(float soundRadius, int priority, const engine::Vector3& position) override;
  void Dispose() override;

  engine::Event<const HearableSound&> OnHearSound;

private:
  void PlayerStep();

  Player& _player;
  AntagonistBody& _antagonist;
  AntagonistStats& _stats;
  CheckVolume& _checkVolume;
  engine::EventToken _stepToken;
};

}  // namespace game
