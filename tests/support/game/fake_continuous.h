/*
 * Lets a test play the interaction while the player's control drives it. Nothing here raises enter
 * or exit: the test does so through the public event fields, whereas Interrupt raises its own
 * event. What the control calls is left in public counters, and the permissions it reads come from
 * `data`, which points back at the fake as the target of back, action and movement.
 */
#pragma once
// Modal interactions for tests: they raise their events when told and count
// what the control asks of them.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/scene/transform.h"
#include "game/player/continuous/continuous.h"

namespace game::player_test {

class FakeContinuous : public virtual IContinuous, public virtual IReturnable, public IActing, public IMovable {
public:
  // Flags in the order CanAntagonistWatch, IsAntagonistEnabled, IsSoundChanging,
  // CanInteract, CanMoveCamera, ShowCursor; back, action and movement reach it.
  explicit FakeContinuous(bool canInteract = false, bool canMoveCamera = false, bool showCursor = false)
      : data(this, this, this, true, true, false, canInteract, canMoveCamera, showCursor) {}

  engine::Event<>& OnEnter() override { return enter; }
  engine::Event<>& OnExit() override { return exit; }
  ContiniousPermissions& Permessions() override { return data.Permissions(); }
  engine::Event<>& OnInterrupted() override { return interrupted; }
  // Counts before raising, so a listener already sees the new total.
  void Interrupt() override {
    ++interrupts;
    interrupted.Raise();
  }
  void Back() override { ++backs; }
  void Action() override { ++actions; }
  // Keeps just the latest axes; `moves` tells how many calls there were.
  void Move(float forward, float side) override {
    lastForward = forward;
    lastSide = side;
    ++moves;
  }

  ContiniousPermissions::Data data;
  engine::Event<> enter, exit, interrupted;
  int interrupts = 0, backs = 0, actions = 0, moves = 0;
  float lastForward = 0, lastSide = 0;
};

// Adds a shelter at the origin whose tasks are already complete, so code awaiting them goes on
// without running frames.
class FakeShelter : public FakeContinuous, public IShelter {
public:
  engine::Vector3 Position() const override { return {0, 0, 0}; }
  engine::Quaternion Rotation() const override { return {1, 0, 0, 0}; }
  game::InterestType InterestType() const override { return game::InterestType::Shelter; }
  float Weight() const override { return 1; }
  bool Available() const override { return true; }
  engine::Task<> Interact(engine::CancellationToken) override { return engine::Task<>::CompletedTask(); }
  // There is no transform to return a reference to, so a test that reaches this stops with an
  // exception.
  engine::Transform& DefaultCameraPoint() override { throw std::logic_error("no camera point"); }
  engine::Task<> PlayCatchAnimation(IBarrelCatch&, engine::CancellationToken) override {
    return engine::Task<>::CompletedTask();
  }
  // Forwards to the shared counter, so going back from a shelter also shows in `backs`.
  void Back() override { FakeContinuous::Back(); }
};

}  // namespace game::player_test
