#include "game/presentation/animations/change_animator_state.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

ChangeAnimatorState::ChangeAnimatorState() : _token(std::make_unique<engine::CancellationTokenSource>()) {}

void ChangeAnimatorState::Start() {
  if (_minTime < 0 || _maxTime < 0) {
    engine::Log::Error("ChangeAnimatorState on {0}: the times cannot be below 0", gameObject().Name());
    _minTime = std::max(_minTime, 0.0f);
    _maxTime = std::max(_maxTime, 0.0f);
  }
  if (_token) ChangeStates(_token->Token()).Forget();
}

engine::Task<> ChangeAnimatorState::ChangeStates(engine::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    float seconds = engine::Random::Range(_minTime, _maxTime);
    co_await engine::Delay(static_cast<int>(seconds * 1000), token);
    if (token.IsCancellationRequested()) co_return;
    std::string key;
    if (!ExtensionUtilities::TryGetRandom(_keys, key)) {
      engine::Log::Error("Keys is empty");
      co_return;
    }
    _animator->SetTrigger(key);
  }
}

}  // namespace game
