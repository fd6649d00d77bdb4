#include "game/core/scenes/isolated_cutscene.h"

namespace game {

void IsolatedCutscene::Construct(SceneTransfer& sceneTransfer, SoundsData& soundsData, IInputSystem& input) {
  _sceneTransfer = &sceneTransfer;
  _soundsData = &soundsData;
  _input = &input;
}

void IsolatedCutscene::OnEnable() {
  if (_playableDirector) _stoppedToken = _playableDirector->Stopped().Subscribe([this] { NexScene(); });
  if (_skip) _skipToken = _skip->onClick.AddListener([this] { Skip(); });
  if (_input) {
    _backToken = _input->OnBack().Subscribe([this] { Skip(); });
    _pauseToken = _input->OnPause().Subscribe([this] { Skip(); });
  }
}

void IsolatedCutscene::OnDisable() {
  if (_playableDirector) _playableDirector->Stopped().Unsubscribe(_stoppedToken);
  if (_skip) _skip->onClick.RemoveListener(_skipToken);
  if (_input) {
    _input->OnBack().Unsubscribe(_backToken);
    _input->OnPause().Unsubscribe(_pauseToken);
  }
}

void IsolatedCutscene::Start() {
  _soundsData->SetSnapshot(SoundsData::SnapshotType::CutScene);
  _playableDirector->Play();
}

void IsolatedCutscene::Skip() {
  _playableDirector->SetTime(_playableDirector->Duration());
  _playableDirector->Evaluate();
}

void IsolatedCutscene::NexScene() { _sceneTransfer->Load(_nextScene); }

}  // namespace game
