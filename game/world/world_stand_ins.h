#pragma once
// What the sounds need of the world's collectables and one-shot player
// triggers. Stand-ins until those are built: SceneCollectables only relays
// what a test or the content tells it, and
// DisposablePlayerTrigger is the saved one-shot trigger without its kinds.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/player/interaction/dispose_interaction.h"

namespace engine {
class Collider;
}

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

// A saved one-shot trigger: once armed (TryActivate, or `_isActive` in the
// editor), the first entry of the player's body disposes it.
class DisposablePlayerTrigger : public DisposableBehaviour {
public:
  void TryActivate() { _isActive = true; }
  bool IsActive() const { return _isActive; }

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_isActive", _isActive);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  bool _isActive = false;
};

}  // namespace game
