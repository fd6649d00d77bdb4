#pragma once
// TwoSideDoor: an openable that swings away from whoever opens it and opens by
// itself for an auto-opening agent (the antagonist). Its DoorsAgentTrigger tells
// it who is near; it answers to the agent of highest priority (the player 0, the
// antagonist 1), so the player cannot work it while the antagonist is at it.
// Aiming at an agent picks the forward or the backward open pose (mirrored
// rotation) by the side the agent stands on; it never moves a door already open.
//
// Agents are listed once each (a second entry of one listed agent, as after it
// was deactivated inside and came back, adds nothing), and a leaving agent is
// taken off and the priority recomputed also while the door is locked, so a
// stale agent never holds the door. Entries while locked are not listed.
//
// UnlockableDoor: a two-side door held by a latch that can be slid open only from
// its back side, where the player stands in its PlayerTrigger while it is locked.
// The latch's path is built by Initialize (the restore calls it) or on first use.
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/doors_opening.h"
#include "game/player/triggers/player_trigger.h"
#include "game/world/doors/doors_agent_trigger.h"
#include "game/world/doors/open_interaction.h"

namespace game {

class TwoSideDoor : public OpenInteraction {
public:
  bool Locked() const { return StateTitle() == OpeningState::Locked; }
  int Priority() const { return _priority; }
  // The agents inside, in entry order.
  const std::vector<engine::Ref<IDoorsOpening>>& Agents() const { return _agents; }

  void CharacterEnter(IDoorsOpening& agent);
  void CharacterExit(IDoorsOpening& agent);

  template <class V>
  void Fields(V& v) {
    OpenInteraction::Fields(v);
    v("_trigger", _trigger);
    v("_obstacle", _obstacle);
    v("_forward", _forward);
  }

protected:
  void OnInteract(Player& player) override;
  void SetStates(const engine::Vector3& position, const engine::Quaternion& rotation) override;
  void Subscribe() final;
  void Unsubscribe() final;
  virtual void ExtendSubscribes() {}
  virtual void ExtendUnsubscribes() {}

  // The player's use: nothing while a higher-priority agent holds the door.
  void DefaultInteraction(Player& player);

private:
  void AimAt(const IDoorsOpening& agent);

  engine::Ref<DoorsAgentTrigger> _trigger;
  engine::Ref<engine::NavMeshObstacle> _obstacle;
  engine::Ref<engine::Transform> _forward;
  OpenState* _forwardOpen = nullptr;
  OpenState* _backwardOpen = nullptr;
  int _priority = 0;
  std::vector<engine::Ref<IDoorsOpening>> _agents;
  engine::EventToken _enterToken{}, _exitToken{};
};

// One waypoint of the latch and the time to reach it.
struct HolderPoint {
  engine::Ref<engine::Transform> Point;
  float Duration = 0;

  template <class V>
  void Fields(V& v) {
    v("Point", Point);
    v("Duration", Duration);
  }
};

class UnlockableDoor : public TwoSideDoor {
public:
  void Initialize() override;
  bool CanUnlock() const { return _canUnlocked; }

  template <class V>
  void Fields(V& v) {
    TwoSideDoor::Fields(v);
    v("_lock", _lock);
    v("_unlockTrigger", _unlockTrigger);
    v("_holderPoints", _holderPoints);
    v("_unlockInteraction", _unlockInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void ExtendSubscribes() override;
  void ExtendUnsubscribes() override;

private:
  void BuildLatchPath();
  engine::Task<> SlideLatch();

  engine::Ref<engine::GameObject> _lock;
  engine::Ref<PlayerTrigger> _unlockTrigger;
  std::vector<HolderPoint> _holderPoints;
  std::unique_ptr<PathMovement> _pathMovement;
  std::vector<TweenPoint> _tweenPoints;
  SceneEvents _unlockInteraction;
  bool _canUnlocked = false;
  engine::EventToken _playerEnterToken{}, _playerExitToken{};
};

}  // namespace game
