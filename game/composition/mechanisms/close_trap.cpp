#include "game/composition/mechanisms/close_trap.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace game {

bool CloseTrap::CanCloseTrap() const {
  if (_antagonist->EnemyState() == EnemyState::Chase) return false;
  return engine::math::Distance(_player->Position(), _antagonist->Position()) > _minDistance;
}

void CloseTrap::CloseDoors() {
  PlayCutscene().Forget();
  _antagonist->MoveToState(EnemyState::MoveToPoint);
  engine::Transform* target = _antagonistStartPosition.Get();
  if (!target) {
    engine::Log::Error("{0}: CloseTrap has no antagonist start position; the antagonist keeps its way",
                       gameObject().Path());
    return;
  }
  target->SetPosition(_player->Position());
  _antagonist->MoveTo(*target);
}

void CloseTrap::OpenDoors() {
  for (Opening* door : {_leftDoor.Get(), _rightDoor.Get()})
    if (door) door->Close().Forget();
}

engine::Task<> CloseTrap::PlayCutscene() {
  engine::Ref<IShelter> shelter(_hidePlayer->CurrentShelter());
  CutScenePlayer* cutScene = _cutScene.Get();
  if (!cutScene) {
    engine::Log::Error("{0}: CloseTrap has no cut-scene", gameObject().Path());
    co_return;
  }
  _continuousEnded = false;
  co_await cutScene->Play();
  // Hidden again in the shelter the cut-scene interrupted, when the cut-scene ended as the current
  // interaction and nothing is current now. An interaction that interrupted the cut-scene (no end is
  // announced then) keeps the player, also while it is still being made current.
  if (IShelter* hidden = shelter.Get(); hidden && _continuousEnded && !_continuousControl->IsContinuous())
    _continuousControl->EnterContinious(*hidden);
}

void CloseTrap::OnDestroy() {
  if (_continuousControl) _continuousControl->OnContiniousEnd.Unsubscribe(_continuousEndToken);
}

}  // namespace game
