#include "game/presentation/animations/change_animator_state.h"

#include <algorithm>
#include <limits>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace {
// A drawn time as whole milliseconds of delay: a draw below zero is over at the
// next update, one beyond the longest delay waits that long.
int WaitMilliseconds(float seconds) {
  const double ms = static_cast<double>(seconds) * 1000;
  return static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

ChangeAnimatorState::ChangeAnimatorState() : _token(std::make_unique<engine::CancellationTokenSource>()) {}

void ChangeAnimatorState::Start() {
  if (_token) ChangeStates(_token->Token()).Forget();
}

engine::Task<> ChangeAnimatorState::ChangeStates(engine::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    float seconds = engine::Random::Range(_minTime, _maxTime);
    co_await engine::Delay(WaitMilliseconds(seconds), token);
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
