#include "game/base/utils/animations_queue.h"

#include <algorithm>

namespace game {

engine::Task<> AnimationsQueue::Play(EndGameType type) {
  // The steps as they stand now, in the order they play.
  std::vector<ExitAnimation> order = _animations;
  std::stable_sort(order.begin(), order.end(),
                   [](const ExitAnimation& a, const ExitAnimation& b) { return a.Priority > b.Priority; });
  for (const ExitAnimation& entry : order) co_await entry.Animation->EndGame(type);
}

}  // namespace game
