#pragma once
// OpenInteraction: a door, lid or gate the player opens and closes. Its state is
// Open, Closed or Locked, each a state object that knows what a use does in it
// and how to move the door into it (opening_states.h). The three states are
// built when the object is made, from the target's local pose then (the closed
// pose; open is that pose plus the editor's offset), and the editor's state is
// entered.
//
// MoveToState is the change without events that restores, the plot and scene
// actions use: the current state's Exit (its move stops where it stands), then
// the new state's Enter; the same state restarts its move. Before the object is
// made it only stores the state. A use runs the current state's Transform, and
// OnInteracted follows (the render zones read StateTitle then).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/state_switchers.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/presentation/tweens/path_movement.h"
#include "game/world/doors/opening_states.h"

namespace game {

class OpenInteraction : public EnvironmentInteraction, public IInteractableSwitcher<OpeningState> {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IInteractableSwitcher<OpeningState>,
                                            IStateSwitcher<OpeningState>>;

  OpeningState StateTitle() const override { return _stateTitle; }
  void MoveToState(OpeningState state) override;
  void Initialize() override {}
  ITransformationState* CurrentState() const { return _currentState; }
  engine::Transform& Target() const { return *_target; }

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_target", _target);
    v("_localPosition", _localPosition);
    v("_localRotation", _localRotation);
    v("_openDuration", _openDuration);
    v("_closeDuration", _closeDuration);
    v("_stateTitle", _stateTitle);
    v("_openInteraction", _openInteraction);
    v("_closeInteraction", _closeInteraction);
    v("_lockedInteraction", _lockedInteraction);
  }

protected:
  void Awake() override;
  void OnEnable() override { Subscribe(); }
  void OnDisable() override;
  void OnDestroy() override;
  void OnInteract(Player&) override;

  // Fills the table from the target's local pose P, R.
  virtual void SetStates(const engine::Vector3& position, const engine::Quaternion& rotation);
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}

  // Keeps a state object for the life of the door.
  template <class S>
  S& Own(std::unique_ptr<S> state) {
    S& s = *state;
    _owned.push_back(std::move(state));
    return s;
  }
  // The table's entry for a state; an entry changed while the door is in that
  // state takes effect with the next change.
  void SetEntry(OpeningState state, ITransformationState& value) { _states[static_cast<int>(state)] = &value; }
  ITransformationState& StateOf(OpeningState state) const { return *_states[static_cast<int>(state)]; }
  // The open pose's rotation from R and the given Euler angles.
  DoorPose OpenPose(const engine::Vector3& position, const engine::Quaternion& rotation,
                    const engine::Vector3& euler, engine::NavMeshObstacle* obstacle) const;
  DoorPose ClosedPose(const engine::Vector3& position, const engine::Quaternion& rotation,
                      engine::NavMeshObstacle* obstacle) const;

  const engine::Vector3& LocalRotationOffset() const { return _localRotation; }
  PathMovement& Movement() { return *_movement; }
  const SceneEvents& OpenEvents() const { return _openInteraction; }
  const SceneEvents& CloseEvents() const { return _closeInteraction; }
  const SceneEvents& LockedEvents() const { return _lockedInteraction; }

private:
  engine::Ref<engine::Transform> _target;
  engine::Vector3 _localPosition{0, 0, 0};
  engine::Vector3 _localRotation{0, 0, 0};
  float _openDuration = 0;
  float _closeDuration = 0;
  OpeningState _stateTitle = OpeningState::Closed;
  SceneEvents _openInteraction, _closeInteraction, _lockedInteraction;
  ITransformationState* _currentState = nullptr;
  std::unique_ptr<PathMovement> _movement;
  std::vector<std::unique_ptr<ITransformationState>> _owned;
  std::array<ITransformationState*, 3> _states{};
};

}  // namespace game
