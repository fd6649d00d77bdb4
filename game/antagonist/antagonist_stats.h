#pragma once
// AntagonistStats: every number of the antagonist's senses, speed and search:
// the current difficulty's value, for some numbers times a multiplier of the
// current attentiveness level. AntagonistStats::Update runs the attentiveness
// levels: it starts at Low, follows each level's map when the enemy state
// changes, and moves on when a level's own timer runs out.
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_eyes_data.h"
#include "game/antagonist/attentiveness.h"
#include "game/antagonist/enemy_state.h"
#include "game/base/utils/timer.h"
#include "game/core/run/game_state.h"

namespace game {

class AntagonistStateMachine;

class AntagonistStats {
public:
  using Inject = engine::di::Ctor<GameState&, AntagonistEyesData&>;
  AntagonistStats(GameState& gameState, AntagonistEyesData& eyesData) : _gameState(gameState), _eyesData(eyesData) {}

  class Update;

  bool CanSeePlayer() const { return _gameState.CanSeePlayer(); }
  float LookDistance() const { return _gameState.LookDistance() * Level().LookMultyplayer(); }
  float LookAngle() const { return _gameState.LookAngle(); }
  float SigthSpeed() const { return _gameState.SigthSpeed() * Level().SightSpeedMultyplayer(); }
  float DelaySeeDistance() const { return _gameState.DelaySeeDistance(); }
  float HearDistance() const { return _gameState.HearDistance() * Level().HearMultyplayer(); }
  // The patrol speed times the level's factor, within 0 and the chase speed.
  float Speed() const;
  float SphereRadius() const { return _eyesData.PatrolSphere() * Level().SphereMultiplayer(); }
  float FrustumAddition() const { return _eyesData.FrustumAddition(); }
  float SpotChanceDistance() const { return _gameState.SpotChanceDistance(); }
  int ShelterHideChance() const { return _gameState.ShelterHideChance(); }
  int ChanceCatchInShelter() const { return _gameState.ChanceCatchInShelter(); }

  Attentiveness* GetAttentiveness() const { return _attentiveness; }
  // Stores the level's asset, then raises OnAttentivenessChanged.
  void SetAttentiveness(Attentiveness* level);
  game::AttentivenessType AttentivenessType() const { return _type; }
  void SetAttentivenessType(game::AttentivenessType type) { _type = type; }

  engine::Event<> OnAttentivenessChanged;

private:
  // Throws std::logic_error before the first level is set.
  const Attentiveness& Level() const;

  GameState& _gameState;
  AntagonistEyesData& _eyesData;
  Attentiveness* _attentiveness = nullptr;
  game::AttentivenessType _type = game::AttentivenessType::Low;
};

class AntagonistStats::Update : public engine::di::ITickable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<AntagonistStats&, AttentivenessStates&, AntagonistStateMachine&>;
  // Moves to Low at once; throws "Cannot get state by type Low" when the table has no Low.
  Update(AntagonistStats& stats, AttentivenessStates& attentivenessStates, AntagonistStateMachine& stateMachine);

  void Tick() override;
  void Dispose() override;

private:
  // Throws "Cannot get state by type {0}" for a level the table lacks.
  void MoveTo(game::AttentivenessType type);
  void StateChanged(EnemyState state);
  void TimeOver();

  engine::OrderedMap<game::AttentivenessType, Attentiveness*> _states;
  AntagonistStats& _stats;
  AntagonistStateMachine& _antagonistStateMachine;
  Timer _timer{0};
  engine::EventToken _stateToken, _timerToken;
};

}  // namespace game
