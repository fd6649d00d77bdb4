/*
 * Moves the treehouse from plan to finale through two callbacks: the plan cut-scene's exit
 * requests Preparation, and a full table runs PlayEnd, which requests Final. Begin holds what a
 * state does on both paths, scene start through OnInitialize and entry through StartState, and
 * either path may add its own steps. Handlers are bound in OnEnable and removed in OnDisable with
 * the stored token.
 */
#include "game/composition/plot/treehouse_states.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void TreehouseStart::OnInitialize() {
  engine::Log::Info("TreehouseStart");
  _exitScene->Add(_rateVisualizer, 2);
  if (_planCutscene && !_planCutscene->IsDisposed()) {
    _planCutscene->gameObject().SetActive(true);
    if (_cutsceneEvents) _cutsceneEvents->Initialize();
  }
}

void TreehouseStart::OnEnable() {
  if (!_cutScenePlayer) return;
  _exitToken = _cutScenePlayer->OnExit().Subscribe([this] {
    Antagonist->MoveToState(EnemyState::LookAround);
    PlotInitializer->ChangeState(TreehouseState::Preparation);
  });
}

void TreehouseStart::OnDisable() {
  if (_cutScenePlayer) _cutScenePlayer->OnExit().Unsubscribe(_exitToken);
}

void TreehousePreparation::Begin() {
  engine::Log::Info("TreehousePreparation");
  ExtensionUtilities::Invoke(_startEvents);
  if (_updateNotes) _updateNotes->ActivateNotes();
}

void TreehousePreparation::OnInitialize() {
  Begin();
  if (_ketchupCutscene && !_ketchupCutscene->IsDisposed()) _ketchupCutscene->gameObject().SetActive(true);
  if (_cutsceneEvents) _cutsceneEvents->Initialize();
}

void TreehousePreparation::StartState() { Begin(); }

void TreehousePreparation::OnEnable() {
  // Forget lets the event return at PlayEnd's first wait while the sequence continues on its own.
  if (_itemsTable) _fullToken = _itemsTable->OnTableFull.Subscribe([this] { PlayEnd().Forget(); });
}

void TreehousePreparation::OnDisable() {
  if (_itemsTable) _itemsTable->OnTableFull.Unsubscribe(_fullToken);
}

engine::Task<> TreehousePreparation::PlayEnd() {
  // Disabled before the wait, so the antagonist is off while the cut-scene plays; with no player
  // set, Final follows at once.
  Antagonist->MoveToState(EnemyState::Disabled);
  if (_cutScenePlayer) co_await _cutScenePlayer->Play();
  PlotInitializer->ChangeState(TreehouseState::Final);
}

void TreehouseFinal::Begin() {
  engine::Log::Info("TreehouseFinal");
  ExtensionUtilities::Invoke(_startEvents);
  if (_updateNotes) _updateNotes->ActivateNotes();
}

void TreehouseFinal::OnInitialize() { Begin(); }

// A scene that starts in Final runs Begin alone; the repositioning and the cut-scene belong to
// entry during play.
void TreehouseFinal::StartState() {
  Begin();
  if (_playerPoint) Player->SetPositionAndRotation(_playerPoint->Position(), _playerPoint->Rotation());
  if (_cameraMotion) _cameraMotion->SetRotation(0, 0);
  if (_cutScenePlayer) _cutScenePlayer->Play().Forget();
}

void SchoolStart::OnInitialize() { engine::Log::Info("SchoolStart"); }

}  // namespace game
