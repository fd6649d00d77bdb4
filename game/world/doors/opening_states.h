#pragma once
// The states of an openable: what a use does in each and how the door moves into
// it. The open and closed states hold the events of the transition they start
// (the open state runs the closing events, the closed state the opening ones);
// entering either starts the door's move to its pose, and an obstacle on the
// leaf is on from the start of an opening until a closing has fully ended. The
// locked state runs its events and leaves the door where it is.
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/contracts/state_switchers.h"
#include "game/presentation/tweens/path_movement.h"

namespace game {

class IState {
public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
};

class ITransformationState : public IState {
public:
  // What a use of the door does in this state.
  virtual void Transform() = 0;
  virtual void Dispose() = 0;
};

using SceneEvents = std::vector<engine::InterfaceRef<IEvent>>;

class TransformationState : public ITransformationState {
public:
  TransformationState(IStateSwitcher<OpeningState>& switcher, PathMovement& movement, const SceneEvents& events)
      : Switcher(switcher), Movement(movement), Events(events) {}

  void Enter() override {}
  void Transform() override {}
  void Dispose() override {}
  // Stops the running move where it stands.
  void Exit() final {
    Movement.Stop();
    OnExit();
  }

protected:
  virtual void OnExit() {}

  IStateSwitcher<OpeningState>& Switcher;
  PathMovement& Movement;
  const SceneEvents& Events;
};

// A pose of the door in its parent's space and the time to reach it.
struct DoorPose {
  engine::Ref<engine::NavMeshObstacle> Obstacle;
  engine::Vector3 LocalPosition{0, 0, 0};
  float Duration = 0;
  engine::Quaternion LocalRotation{1, 0, 0, 0};
};

class OpenState : public TransformationState {
public:
  OpenState(IStateSwitcher<OpeningState>& switcher, PathMovement& movement, const SceneEvents& closeEvents,
            const DoorPose& pose)
      : TransformationState(switcher, movement, closeEvents), _pose(pose) {}

  // Starts the move to the open pose, then switches the obstacle on.
  void Enter() override;
  // The closing events, then Closed.
  void Transform() override;

private:
  DoorPose _pose;
};

class CloseState : public TransformationState {
public:
  CloseState(IStateSwitcher<OpeningState>& switcher, PathMovement& movement, const SceneEvents& openEvents,
             const DoorPose& pose)
      : TransformationState(switcher, movement, openEvents), _pose(pose) {}

  // Starts the move to the closed pose; the obstacle goes off when it is done.
  void Enter() override;
  // The opening events, then Open.
  void Transform() override;

private:
  DoorPose _pose;
};

class LockState : public ITransformationState {
public:
  explicit LockState(const SceneEvents& events) : _events(events) {}

  void Enter() override {}
  void Exit() override {}
  void Transform() override;
  void Dispose() override {}

private:
  const SceneEvents& _events;
};

}  // namespace game
