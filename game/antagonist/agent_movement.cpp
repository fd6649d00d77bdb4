/*
 * Wraps the navigation agent and watches it each frame for arrival and for links. MoveTo and
 * ChaseTo clear the agent's stop flag and Stop sets it; Update does nothing while it is set, so an
 * arrival is reported once per walk. The _linking flag, changed only in Update, holds back the
 * arrival test and ends a chase while a link is being crossed.
 */
#include "game/antagonist/agent_movement.h"

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_path.h"
#include "engine/scene/game_object.h"
#include "game/antagonist/check_navmesh.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void AgentMovement::Awake() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (_agent) _speed = _agent->Speed();
}

bool AgentMovement::AgentOn() const { return _agent && _agent->Enabled() && _agent->gameObject().ActiveInHierarchy(); }

void AgentMovement::Update() {
  if (!AgentOn() || _agent->IsStopped() || _agent->PathPending()) return;
  if (!_linking) {
    // With a path and a stopping distance of 0.5, a remaining distance of 0.4 counts as arrived.
    const bool arrived = _agent->HasPath() ? _agent->RemainingDistance() <= _agent->StoppingDistance()
                                           : _agent->Velocity() == engine::Vector3{0, 0, 0} &&
                                                 _agent->Acceleration() == 0;
    if (arrived) {
      // Stop runs before the event, so a listener that answers with a new MoveTo does not have its
      // order wiped out.
      Stop();
      OnPathComplete.Raise();
      return;
    }
  }
  // Comparing _linking with the agent's state raises each event once per crossing, not every
  // frame. The flag changes before the event, so listeners already read the new value from
  // Linking.
  if (!_linking && _agent->IsOnOffMeshLink()) {
    engine::OffMeshLinkData data = _agent->CurrentOffMeshLinkData();
    INavigationLink* link = data.owner ? data.owner->GetComponent<INavigationLink>() : nullptr;
    // Without an INavigationLink on the owner, _linking stays false and the test is repeated next
    // frame.
    if (!link) return;
    engine::Log::Info("Linking: {0}", data.owner->Name());
    _linking = true;
    OnLinkingStart.Raise(*link);
  } else if (_linking && !_agent->IsOnOffMeshLink()) {
    engine::Log::Info("Stop linking");
    _linking = false;
    OnLinkingEnd.Raise();
  }
}

void AgentMovement::OnDestroy() {
  _target = nullptr;
  AsyncExtensions::CancelAndDispose(_token);
}

// The agent goes to the point the mesh check found, which can differ from the position asked for.
void AgentMovement::SetPosition(const engine::Vector3& position) {
  engine::Vector3 point;
  if (!CheckNavmesh::CheckPosition(position, 0.5f, point)) {
    engine::Log::Warning("Cant move agent");
    return;
  }
  if (_agent && _agent->IsOnNavMesh()) {
    // Read before the Warp, which can change them. Only an agent that was walking is sent on to
    // its old destination; a stopped one stays where it was put.
    const engine::Vector3 destination = _agent->Destination();
    const bool hadPath = _agent->HasPath();
    const bool stopped = _agent->IsStopped();
    _agent->Warp(point);
    if (!stopped && hadPath) _agent->SetDestination(destination);
  } else if (_agent) {
    _agent->Warp(point);
  } else {
    transform().SetPosition(point);
  }
}

// Clearing _target ends a running chase at its next check, so it cannot override this destination.
void AgentMovement::MoveTo(const engine::Vector3& point) {
  if (!AgentOn()) return;
  _target = nullptr;
  _agent->SetStopped(false);
  const bool set = _agent->SetDestination(point);
  engine::Log::Info("MoveTo, path {0}, remainingDistance {1}, SetDestination {2}", _agent->HasPath(),
                    _agent->RemainingDistance(), set);
}

// Only the target's address is kept, so the target must outlive the chase. The stop flag and
// _target are set before the loop starts, because its condition tests both.
void AgentMovement::ChaseTo(const ITransform& target) {
  if (!AgentOn()) return;
  _agent->SetStopped(false);
  _target = &target;
  ChaseLoop(AsyncExtensions::Refresh(_token).Token()).Forget();
}

// The condition is tested again after every delay: at 200 ms that is about five new paths a second
// at most. Once it fails, for instance when a link is entered or the target cannot be reached, the
// chase is over and needs a new ChaseTo.
engine::Task<> AgentMovement::ChaseLoop(engine::CancellationToken token) {
  while (!token.IsCancellationRequested() && !_linking && _target && AgentOn() && !_agent->IsStopped() &&
         CanMoveTo(*_target)) {
    _agent->SetDestination(_target->Position());
    co_await engine::Delay(_updateDelay, token);
  }
}

// Off the mesh nothing changes, a running chase included.
void AgentMovement::Stop() {
  if (!_agent || !_agent->IsOnNavMesh()) return;
  _target = nullptr;
  _agent->ResetPath();
  _agent->SetStopped(true);
  AsyncExtensions::TryCancel(_token);
}

void AgentMovement::SetSpeed(float speed) {
  _speed = speed;
  if (_agent) _agent->SetSpeed(speed);
}

// Disabling the agent also turns AgentOn false, so Update, MoveTo, ChaseTo and CanMoveTo return
// early until it is switched on again.
void AgentMovement::ActiveAgentUpdating(bool active) {
  if (!_agent) return;
  _agent->SetEnabled(active);
  _agent->SetUpdatePosition(active);
  _agent->SetUpdateRotation(active);
}

// A path that leads only part of the way counts as unreachable.
bool AgentMovement::CanMoveTo(const engine::Vector3& point) const {
  if (!AgentOn() || !gameObject().ActiveInHierarchy()) return false;
  engine::NavMeshPath path;
  return _agent->CalculatePath(point, path) && path.Status() == engine::NavMeshPathStatus::PathComplete;
}

// The distance is measured over the path's corners and stays 0 whenever the result is false.
bool AgentMovement::CanMoveTo(const ITransform& target, float& distance) const {
  distance = 0;
  if (!AgentOn() || !gameObject().ActiveInHierarchy()) return false;
  engine::NavMeshPath path;
  if (!_agent->CalculatePath(target.Position(), path) || path.Status() != engine::NavMeshPathStatus::PathComplete)
    return false;
  distance = ExtensionUtilities::GetDistance(path.Corners());
  engine::Log::Info("Distance {0}", distance);
  return true;
}

// The size of the velocity vector: (3, 0, 4) gives 5. Without an agent the result is 0.
float AgentMovement::Velocity() const {
  if (!AgentOn()) return _agent ? _agent->Speed() : 0.0f;
  return engine::math::Magnitude(_agent->Velocity());
}

engine::Vector3 AgentMovement::LastPoint() const { return _agent ? _agent->PathEndPosition() : Position(); }
bool AgentMovement::IsOnNavMesh() const { return _agent && _agent->IsOnNavMesh(); }
float AgentMovement::RemainingDistance() const { return _agent ? _agent->RemainingDistance() : 0.0f; }
float AgentMovement::StoppingDistance() const { return _agent ? _agent->StoppingDistance() : 0.0f; }

}  // namespace game
