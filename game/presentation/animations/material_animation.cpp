#include "game/presentation/animations/material_animation.h"

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"

namespace game {

MaterialAnimation::MaterialAnimation() : _token(std::make_unique<engine::CancellationTokenSource>()) {}

void MaterialAnimation::EditorPlay() { Play().Forget(); }

engine::Task<> MaterialAnimation::OnPlay() {
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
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
  _xSettings.AddTime(frameTime);
  _ySettings.AddTime(frameTime);
}

void MaterialAnimation::OnSkip() { AsyncExtensions::Refresh(_token); }
void MaterialAnimation::OnStop() { AsyncExtensions::Refresh(_token); }
void MaterialAnimation::Unsubscribe() { AsyncExtensions::TryCancel(_token); }
void MaterialAnimation::OnDispose() { AsyncExtensions::TryCancel(_token); }
void MaterialAnimation::Destroy() { AsyncExtensions::CancelAndDispose(_token); }

}  // namespace game
