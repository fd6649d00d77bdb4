#include "game/world/cut_scene_player.h"

namespace game {

engine::Task<> CutScenePlayer::Play() {
  OnEnter.Raise();
  if (Animation) co_await Animation->Play();
  OnExit.Raise();
}

void CutScenePlayer::Back() {
  if (Animation) Animation->Skip();
}

void CutScenePlayer::Interrupt() {
  if (Animation) Animation->Stop();
  OnInterrupted.Raise();
}

}  // namespace game
