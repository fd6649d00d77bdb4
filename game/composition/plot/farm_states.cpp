/*
 * Drives the farm's story through events: a state sets up its props when it starts, and the
 * handlers bound in OnEnable react to play. Closing the box hands control to
 * PlotInitializer->ChangeState, while a choice on the selector changes hints but not the state.
 * Tokens kept from Subscribe let OnDisable remove exactly those handlers, and unset scene
 * references are skipped.
 */
#include "game/composition/plot/farm_states.h"

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void FarmStart::OnInitialize() {
  engine::Log::Info("FarmStart");
  if (_gate) _gate->MoveToState(OpeningState::Locked);
  if (_openBox) _openBox->SetIsAvailable(true);
  if (_radioZone) _radioZone->Initialize();
  if (_basketListener) _basketListener->SetActive(true);
  ExtensionUtilities::Invoke(_start);
  // _hintsSystem is used unchecked, so Construct must have run before this point.
  _hintsSystem->SetVisualizationType(_prologueHints.Get(), VisualizationType::Visible, true, false);
  _hintsSystem->SetVisualizationType(_mainGameHints.Get(), VisualizationType::Locked, false, false);
}

void FarmStart::OnEnable() {
  if (_openBox) _closeToken = _openBox->OnClose.Subscribe([this] { PlotInitializer->ChangeState(FarmState::OpenGates); });
}

void FarmStart::OnDisable() {
  if (_openBox) _openBox->OnClose.Unsubscribe(_closeToken);
}

void FarmUnlockGate::OnInitialize() {
  engine::Log::Info("FarmUnlockGate");
  OpenGate();
}

void FarmUnlockGate::StartState() { OpenGate(); }

void FarmUnlockGate::OpenGate() {
  // The gate goes to Closed, not Open, which takes it out of the Locked state set by FarmStart.
  if (_gate) _gate->MoveToState(OpeningState::Closed);
  if (_changingScenesIcon) _changingScenesIcon->ChangeSceneArgs(_changingSceneValue);
}

void FarmUnlockGate::OnEnable() {
  if (!_sceneSelector) return;
  _selectToken = _sceneSelector->OnSelect().Subscribe([this](SceneIcon&, SelectResult result) {
    // Results other than Available leave both hint sets as they were.
    if (result != SelectResult::Available) return;
    _hintsSystem->SetVisualizationType(_prologueHints.Get(), VisualizationType::Visible, false, true);
    _hintsSystem->SetVisualizationType(_mainGameHints.Get(), VisualizationType::Visible, false, false);
  });
}

void FarmUnlockGate::OnDisable() {
  if (_sceneSelector) _sceneSelector->OnSelect().Unsubscribe(_selectToken);
}

void FarmReturn::OnEnable() {
  if (!_car) return;
  _carToken = _car->OnDisposed().Subscribe([this] {
    if (_firstPhraseDisposable) _firstPhraseDisposable->Dispose();
    if (_secondPhraseDisposable) _secondPhraseDisposable->Dispose();
  });
}

void FarmReturn::OnDisable() {
  if (_car) _car->OnDisposed().Unsubscribe(_carToken);
}

}  // namespace game
