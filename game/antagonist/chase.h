#pragma once
// Chase: the record of a chase. It starts when the antagonist enters Chase, goes
// on through MoveToPoint, Stun and Linking, and on LookAround, CatchPlayer or
// Disabled begins a countdown of _chaseEndDuration seconds (not counted while the
// antagonist crosses a link) that a new Chase resumes; the end of a catch ends it
// at once.
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/catch_player.h"
#include "game/base/contracts/projectile_hits.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class Chase : public engine::AsyncOwner, public engine::di::IDisposable, public IChaseStatus {
public:
  using Interfaces = engine::di::Interfaces<IChaseStatus>;
  using Inject = engine::di::Ctor<AntagonistStateMachine&, CatchPlayer&, OtherGameSettings&>;
  Chase(AntagonistStateMachine& stateMachine, CatchPlayer& catchPlayer, OtherGameSettings& settings);

  bool IsChase() const override { return _isChase; }
  void StartChase();
  void Dispose() override;
  std::string AsyncOwnerName() const override { return "Chase"; }

  engine::Event<> OnChaseStarted;
  engine::Event<> OnChaseEnded;
  engine::Event<> OnChaseEnding;
  engine::Event<> OnChaseResume;

private:
  void StateChanged(EnemyState state);
  void CatchAnimationEnd();
  engine::Task<> ExitChase(engine::CancellationToken token);
  void EndChase();

  AntagonistStateMachine& _stateMachine;
  CatchPlayer& _catchPlayer;
  OtherGameSettings& _settings;
  CancellationSource _token;
  bool _delay = false;
  bool _isChase = false;
  engine::EventToken _stateToken, _catchToken;
};

}  // namespace game
