/*
 * Decides how the player arrives, by matching the run record's abducted flag and type with what
 * IPlayerAbduction can place. BaseLairState and AbductionStart share ResumeAbduction: true means
 * an abduction has replaced the opening, false falls through to the base animation. LairStart
 * makes its own choice and prefers the barn.
 */
#include "game/composition/plot/lair_states.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void LairStart::OnInitialize() {
  engine::Log::Info("LairStart");
  _exitScene->Add(_rateVisualizer, 2);
  if (_radioZone) _radioZone->Initialize();
  // Marked before the calls below, so that an abduction to the barn already counts as the first.
  if (_abductingPlace) _abductingPlace->SetFirstAbduction();
  if (!_gameState->IsAbducted()) {
    if (_abductingPlace) _abduction->AbductToPlace(*_abductingPlace);
  } else if (!_abduction->TryAbductBy(_gameState->AbductionType()) && _abductingPlace) {
    _abduction->AbductToPlace(*_abductingPlace);
  }
  if (_basket) _basket->Clear();
  ExtensionUtilities::Invoke(_start);
}

bool ResumeAbduction(IPlayerAbduction& abduction, const GameState& gameState) {
  if (!gameState.IsAbducted()) return false;
  // TryAbductBy is attempted only when Continue is set; with Continue false, || short-circuits
  // straight to Abduct().
  if (!gameState.Continue || !abduction.TryAbductBy(gameState.AbductionType())) abduction.Abduct();
  return true;
}

// The abduction is started, not awaited.
engine::Task<> BaseLairState::PlayStartAnimation() {
  if (ResumeAbduction(*_abduction, *_gameState)) return engine::Task<>::CompletedTask();
  return BaseState<LairState>::PlayStartAnimation();
}

engine::Task<> AbductionStart::PlayStartAnimation() {
  if (ResumeAbduction(*_abduction, *_gameState)) return engine::Task<>::CompletedTask();
  return BaseState<SchoolState>::PlayStartAnimation();
}

void LairPreparation::OnInitialize() {
  engine::Log::Info("LairPreparation");
  ExtensionUtilities::Invoke(_start);
}

void LairFinal::OnInitialize() {
  engine::Log::Info("LairFinal");
  if (_door) {
    _door->MoveToState(OpeningState::Open);
    _door->SetIsAvailable(false);
  }
  if (_endGame) _endGame->Initialize();
  ExtensionUtilities::Invoke(_start);
}

}  // namespace game
