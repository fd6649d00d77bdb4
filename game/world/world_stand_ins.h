#pragma once
// What the sounds need of the world's collectables. Stand-in until those are
// built: SceneCollectables only relays what a test or the content tells it.
#include "engine/core/event.h"
#include "engine/di/inject.h"

namespace game {

// The collectables of the scene; CollectedCount counts the whole game's.
class SceneCollectables {
public:
  int CollectedCount() const { return _collectedCount; }
  int MaxCount() const { return _maxCount; }
  void SetMaxCount(int count) { _maxCount = count; }
  // One more collected, then OnCollect.
  void Collect() {
    ++_collectedCount;
    OnCollect.Raise();
  }

  engine::Event<> OnCollect;

private:
  int _collectedCount = 0;
  int _maxCount = 0;
};

}  // namespace game
