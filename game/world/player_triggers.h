#pragma once
// Saved one-shot player triggers.
//   DisposablePlayerTrigger: once armed (TryActivate, or `_isActive` in the
//     editor; never disarmed), the first entry of the player's body uses it up.
//     The armed flag is not saved; a used-up state that comes back with the
//     scene does not run the use again.
//   CutSceneTrigger: its use starts its cut-scene player, not awaited.
//   TriggerPositionSetter: the plain trigger, a kind of its own for scene data.
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/world/cut_scene_player.h"

namespace engine {
class Collider;
}

namespace game {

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

class CutSceneTrigger : public DisposablePlayerTrigger {
public:
  template <class V>
  void Fields(V& v) {
    DisposablePlayerTrigger::Fields(v);
    v("_cutScenePlayer", _cutScenePlayer);
  }

protected:
  void OnDispose() override;

private:
  engine::Ref<CutScenePlayer> _cutScenePlayer;
};

class TriggerPositionSetter : public DisposablePlayerTrigger {
public:
  template <class V>
  void Fields(V& v) {
    DisposablePlayerTrigger::Fields(v);
  }
};

}  // namespace game
