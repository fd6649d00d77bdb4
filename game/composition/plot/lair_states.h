#pragma once
// The lair's plot states.
//   LairStart: queues the rate dialog at the scene's exit, arms the radio zone,
//   marks the barn's next abduction as the first, then abducts the player: to
//   the barn when the run record has no abduction going on, otherwise to the
//   scene's place of the recorded type (the barn when there is none); then
//   empties the bike basket and runs its start actions. Neither it nor the
//   abduction waits for the other.
//   BaseLairState: an abduction going on (a continued run, or one started
//   elsewhere) takes the place of the opening cut-scene: a continued run tries
//   the recorded type's place first; otherwise (or without one) a full
//   abduction at a random place starts. Not awaited.
//   LairPreparation: its start actions. LairFinal: the door open and no longer
//   usable, the episode's end checked, its start actions.
//   AbductionStart: the one state of the abduction scene (a scene without a
//   place sends the abducted player there). It runs BaseLairState's rule under
//   the school's one-state plot, which no cross-location rule reads, so that
//   the stay changes no location's story.
#include <vector>

#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/composition/abduction/barn_abduction.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/scene_event.h"
#include "game/composition/mechanisms/end_game_interaction.h"
#include "game/composition/plot/base_state.h"
#include "game/core/end/exit_scene.h"
#include "game/core/run/game_state.h"
#include "game/sounds/radio_call.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/world_objects.h"

namespace game {

class LairStart : public BaseState<LairState> {
public:
  void Construct(IPlayerAbduction& abduction, GameState& gameState, GameplayRateVisualizer& rateVisualizer,
                 ExitScene& exitScene) {
    _abduction = &abduction;
    _gameState = &gameState;
    _rateVisualizer = &rateVisualizer;
    _exitScene = &exitScene;
  }

  template <class V>
  void Fields(V& v) {
    BaseState<LairState>::Fields(v);
    v("_abductingPlace", _abductingPlace);
    v("_basket", _basket);
    v("_radioZone", _radioZone);
    v("_start", _start);
  }

protected:
  void OnInitialize() override;

private:
  engine::Ref<BarnAbduction> _abductingPlace;
  engine::Ref<BikeBasket> _basket;
  engine::Ref<RadioZone> _radioZone;
  std::vector<engine::InterfaceRef<IEvent>> _start;
  IPlayerAbduction* _abduction = nullptr;
  GameState* _gameState = nullptr;
  GameplayRateVisualizer* _rateVisualizer = nullptr;
  ExitScene* _exitScene = nullptr;
};

// An abduction going on resumes (a continued run: at the recorded type's place
// when the scene has one) or starts at a random place. False when none is going on.
bool ResumeAbduction(IPlayerAbduction& abduction, const GameState& gameState);

class BaseLairState : public BaseState<LairState> {
public:
  void Construct(IPlayerAbduction& abduction, GameState& gameState) {
    _abduction = &abduction;
    _gameState = &gameState;
  }

  template <class V>
  void Fields(V& v) {
    BaseState<LairState>::Fields(v);
  }

protected:
  engine::Task<> PlayStartAnimation() override;

private:
  IPlayerAbduction* _abduction = nullptr;
  GameState* _gameState = nullptr;
};

class LairPreparation : public BaseLairState {
public:
  template <class V>
  void Fields(V& v) {
    BaseLairState::Fields(v);
    v("_start", _start);
  }

protected:
  void OnInitialize() override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _start;
};

class LairFinal : public BaseState<LairState> {
public:
  template <class V>
  void Fields(V& v) {
    BaseState<LairState>::Fields(v);
    v("_door", _door);
    v("_endGame", _endGame);
    v("_start", _start);
  }

protected:
  void OnInitialize() override;

private:
  engine::Ref<TwoSideDoor> _door;
  engine::Ref<EndGameInteraction> _endGame;
  std::vector<engine::InterfaceRef<IEvent>> _start;
};

class AbductionStart : public BaseState<SchoolState> {
public:
  void Construct(IPlayerAbduction& abduction, GameState& gameState) {
    _abduction = &abduction;
    _gameState = &gameState;
  }

  template <class V>
  void Fields(V& v) {
    BaseState<SchoolState>::Fields(v);
  }

protected:
  engine::Task<> PlayStartAnimation() override;

private:
  IPlayerAbduction* _abduction = nullptr;
  GameState* _gameState = nullptr;
};

}  // namespace game
