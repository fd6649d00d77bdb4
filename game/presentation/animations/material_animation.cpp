/*
 * Drives a texture offset frame by frame, writing and then advancing until the token of its play
 * is cancelled.
 */
#include "game/presentation/animations/material_animation.h"

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"

namespace game {

void MaterialAnimation::EditorPlay() { Play().Forget(); }

engine::Task<> MaterialAnimation::OnPlay() {
  const engine::CancellationToken token = RenewSequence();
  while (!token.IsCancellationRequested()) {
    Tick();
    co_await engine::WaitForEndOfFrame(token);
  }
}

void MaterialAnimation::Tick() {
  const float x = _xAnimation ? _xSettings.Evalute() : _xDefault;
  const float y = _yAnimation ? _ySettings.Evalute() : _yDefault;
  _materialChanger->SetMainTex({1, 1, x, y});
  const float frameTime = engine::Time::DeltaTime();
  // Advanced after the write, so a play's first frame shows the stored time; an axis showing its
  // default advances too.
  _xSettings.AddTime(frameTime);
  _ySettings.AddTime(frameTime);
}

// Renewing cancels the running loop but leaves a live source, unlike the plain cancels below.
void MaterialAnimation::OnSkip() { RenewSequence(); }
void MaterialAnimation::OnStop() { RenewSequence(); }
void MaterialAnimation::Unsubscribe() { CancelSequence(); }
void MaterialAnimation::OnDispose() { CancelSequence(); }

}  // namespace game
