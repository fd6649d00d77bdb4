/*
 * Picks a door's open pose by who is near and decides whose use counts. The trigger feeds
 * CharacterEnter and CharacterExit, which keep the agent list and the priority; AimAt then points
 * the table's Open entry at one of two prepared states, and the next change to Open uses it. A
 * player's use must pass the availability and priority checks before it reaches the current
 * state's Transform. The latched door adds a step before this, sliding its latch and then becoming
 * Closed.
 */
#include "game/world/doors/two_side_door.h"

#include <algorithm>

#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"

namespace game {

// ---------------------------------------------------------------- TwoSideDoor

void TwoSideDoor::SetStates(const engine::Vector3& position, const engine::Quaternion& rotation) {
  engine::NavMeshObstacle* obstacle = _obstacle.Get();
  const engine::Vector3 euler = LocalRotationOffset();
  // Both open states share the closing events and differ in the sign of the angles: an offset of
  // 90 about y gives +90 or -90. Forward is the entry until an agent is aimed at.
  _forwardOpen = &Own(std::make_unique<OpenState>(*this, Movement(), CloseEvents(),
                                                   OpenPose(position, rotation, euler, obstacle)));
  _backwardOpen = &Own(std::make_unique<OpenState>(*this, Movement(), CloseEvents(),
                                                    OpenPose(position, rotation, -euler, obstacle)));
  SetEntry(OpeningState::Open, *_forwardOpen);
  SetEntry(OpeningState::Closed, Own(std::make_unique<CloseState>(*this, Movement(), OpenEvents(),
                                                                  ClosedPose(position, rotation, obstacle))));
  SetEntry(OpeningState::Locked, Own(std::make_unique<LockState>(LockedEvents())));
}

void TwoSideDoor::Subscribe() {
  if (DoorsAgentTrigger* trigger = _trigger.Get()) {
    _enterToken = trigger->OnCharacterEnter.Subscribe(this, &TwoSideDoor::CharacterEnter);
    _exitToken = trigger->OnCharacterExit.Subscribe(this, &TwoSideDoor::CharacterExit);
  }
  ExtendSubscribes();
}

void TwoSideDoor::Unsubscribe() {
  if (DoorsAgentTrigger* trigger = _trigger.Get()) {
    trigger->OnCharacterEnter.Unsubscribe(_enterToken);
    trigger->OnCharacterExit.Unsubscribe(_exitToken);
  }
  ExtendUnsubscribes();
}

void TwoSideDoor::CharacterEnter(IDoorsOpening& agent) {
  if (Locked()) return;
  if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.emplace_back(&agent);
  // Zero is both the idle value and the player's priority, so entries at 0 aim again; once an
  // agent of 1 is inside, a player entering changes neither priority nor aim.
  if (_priority < agent.Priority() || _priority == 0) {
    _priority = agent.Priority();
    AimAt(agent);
  }
  // This comes after the aim because a changed Open entry takes effect only with the next state
  // change.
  if (StateTitle() == OpeningState::Closed && agent.AutoOpen()) MoveToState(OpeningState::Open);
}

void TwoSideDoor::CharacterExit(IDoorsOpening& agent) {
  auto it = std::find(_agents.begin(), _agents.end(), &agent);
  if (it == _agents.end()) return;
  _agents.erase(it);
  // Agents gone with their objects leave no trace.
  std::erase_if(_agents, [](const engine::Ref<IDoorsOpening>& a) { return !a; });
  // With agents of 0 and 1 inside, the 0 leaving changes nothing here; the 1 leaving drops the
  // priority to 0 and aims at the one that stays.
  if (agent.Priority() != _priority) return;
  IDoorsOpening* highest = nullptr;
  for (const engine::Ref<IDoorsOpening>& a : _agents)
    if (!highest || a->Priority() > highest->Priority()) highest = a.Get();
  _priority = highest ? highest->Priority() : 0;
  if (highest) AimAt(*highest);
}

void TwoSideDoor::AimAt(const IDoorsOpening& agent) {
  const engine::Vector3 door = transform().Position();
  engine::Vector3 toDoor = door - agent.Position();
  toDoor.y = 0;
  toDoor = engine::math::Normalize(toDoor);
  const engine::Vector3 forward = _forward ? engine::math::Normalize(_forward->Position() - door) : engine::Vector3{0, 0, 0};
  // With the door at the origin and the marker at z 1, an agent at z -2 gives an angle of 0 and
  // the forward pose; at z 2 it gives 180 and the backward one. Exactly 90 counts as backward.
  const float angle = engine::math::Angle(toDoor, forward);
  SetEntry(OpeningState::Open, angle < 90 ? *_forwardOpen : *_backwardOpen);
}

void TwoSideDoor::OnInteract(Player& player) { DefaultInteraction(player); }

void TwoSideDoor::DefaultInteraction(Player& player) {
  if (!IsAvailable()) return;
  const IDoorsOpening& agent = player;
  if (agent.Priority() < _priority) return;
  if (_priority < agent.Priority() || _priority == 0) AimAt(agent);
  if (ITransformationState* state = CurrentState()) state->Transform();
}

// ---------------------------------------------------------------- UnlockableDoor

void UnlockableDoor::Initialize() {
  BuildLatchPath();
  // An unlocked door shows its latch already slid, so it is put at the last waypoint; the empty
  // check must come before back() is called.
  if (Locked() || _tweenPoints.empty()) return;
  engine::GameObject* latch = _lock.Get();
  if (latch && latch->ActiveSelf()) {
    const TransformPoint& last = _tweenPoints.back().Position;
    latch->transform().SetPositionAndRotation(last.Position, last.Rotation);
  }
}

void UnlockableDoor::BuildLatchPath() {
  engine::GameObject* latch = _lock.Get();
  _pathMovement = std::make_unique<PathMovement>(latch ? engine::Ref<engine::Transform>(&latch->transform())
                                                       : engine::Ref<engine::Transform>());
  _tweenPoints.clear();
  for (const HolderPoint& holder : _holderPoints) {
    const engine::Transform* point = holder.Point.Get();
    if (!point) continue;
    _tweenPoints.emplace_back(TransformPoint(point->Position(), point->Rotation(), point->LocalScale(), false),
                              holder.Duration, engine::Ease::InOutCubic);
  }
}

void UnlockableDoor::OnInteract(Player& player) {
  if (!IsAvailable()) return;
  // A locked door used from outside the unlock trigger falls through to the ordinary use, where
  // the Locked state only runs its events.
  if (Locked() && _canUnlocked) {
    SlideLatch().Forget();
    return;
  }
  DefaultInteraction(player);
}

engine::Task<> UnlockableDoor::SlideLatch() {
  if (!_pathMovement) BuildLatchPath();
  ExtensionUtilities::Invoke(_unlockInteraction);
  // The door stays Locked while the latch slides, so without this a second use would start another
  // slide. With no latch object the door becomes Closed at once.
  SetIsAvailable(false);
  if (_lock) co_await _pathMovement->Move(_tweenPoints);
  MoveToState(OpeningState::Closed);
  SetIsAvailable(true);
}

void UnlockableDoor::ExtendSubscribes() {
  if (PlayerTrigger* trigger = _unlockTrigger.Get()) {
    _playerEnterToken = trigger->OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) {
      if (Locked()) _canUnlocked = true;
    });
    _playerExitToken = trigger->OnPlayerExit.Subscribe([this](PlayerTrigger&, const PlayerBody&) {
      if (Locked()) _canUnlocked = false;
    });
  }
}

void UnlockableDoor::ExtendUnsubscribes() {
  if (PlayerTrigger* trigger = _unlockTrigger.Get()) {
    trigger->OnPlayerEnter.Unsubscribe(_playerEnterToken);
    trigger->OnPlayerExit.Unsubscribe(_playerExitToken);
  }
}

}  // namespace game
