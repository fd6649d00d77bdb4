#pragma once
// NavMeshAgent: one agent walking its object over the navigation mesh, on
// Detour's path corridor.
//
// - On the mesh while the component is enabled on an active object and the mesh
//   has a point near its transform; enabling it (or a new bake) snaps it there.
//   Disabled, it is off the mesh: no path, no link, no velocity.
// - It moves in its own Update: it steers to the next corner at up to `speed`,
//   changing its velocity by at most `acceleration` per second, brakes so that
//   it halts at `stoppingDistance` from the end of its path (or right at the
//   start of an off-mesh link), and turns its object about the vertical at up
//   to `angularSpeed` toward its heading. Position and rotation reach the
//   transform only while their update flags are on; a transform moved from
//   outside while the position flag is on is followed at the next Update.
// - Paths are computed inside SetDestination and SetPath, so a path is never
//   pending.
// - At the start of an off-mesh link it stops, reports the link (and the object
//   that owns it) and stays until CompleteOffMeshLink, Warp, or a disable and
//   enable. A destination set meanwhile is planned from the link's end.
// - When the mesh under its path changes (a carve, a link switched off) it plans
//   again to its destination.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_path.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

class NavigationWorld;
class OffMeshLink;

struct OffMeshLinkData {
  bool valid = false;      // the agent stands on a link
  bool activated = false;  // the link is switched on now
  Vector3 startPos{0, 0, 0};
  Vector3 endPos{0, 0, 0};
  Ref<OffMeshLink> offMeshLink;  // the link component
  Ref<GameObject> owner;         // the object that carries it
};

class NavMeshAgent : public Component {
public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  template <class V>
  void Fields(V& v) {
    v("speed", speed_);
    v("angularSpeed", angularSpeed_);
    v("acceleration", acceleration_);
    v("stoppingDistance", stoppingDistance_);
    v("areaMask", areaNames_);
    v("updatePosition", updatePosition_);
    v("updateRotation", updateRotation_);
  }

  // --- paths
  // Plans to the mesh point nearest `target` and follows the path; true when a
  // complete or partial path was found. On false nothing changes.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const { return destination_; }
  bool HasPath() const { return hasPath_; }
  bool PathPending() const { return false; }
  NavMeshPathStatus PathStatus() const { return pathStatus_; }
  // Along the path's corners to its end (0 without a path). Once the agent has
  // halted at the end it is at most the stopping distance.
  float RemainingDistance() const;
  Vector3 PathEndPosition() const;
  // The current path from the agent's position (invalid without one).
  NavMeshPath Path() const;
  // Follows a computed path; when it does not pass under the agent, plans
  // from the agent to the path's end instead. False leaves the agent as it was.
  bool SetPath(const NavMeshPath& path);
  // A path from the agent to target with the agent's areas (as NavMesh::CalculatePath).
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
  void ResetPath();

  // --- motion
  float Speed() const { return speed_; }
  void SetSpeed(float metresPerSecond);
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond);
  // The limit on the change of velocity, metres per second squared.
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float metresPerSecondSquared);
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float metres);
  bool IsStopped() const { return stopped_; }
  // A stopped agent keeps its path and brakes to a halt.
  void SetStopped(bool stopped) { stopped_ = stopped; }
  // Horizontal velocity; a velocity set from outside is where the next Update starts from.
  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity);
  bool UpdatesPosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update);
  bool UpdatesRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }
  int AreaMask() const { return areaMask_; }
  void SetAreaMask(int mask);

  // --- placement
  // The agent's own position on the mesh (its transform's while the position flag is on).
  Vector3 Position() const { return position_; }
  bool IsOnNavMesh() const { return onMesh_; }
  // Moves the agent to the mesh point nearest `position`, dropping its path and
  // any link; false (and nothing moves) when the mesh is not near. While the
  // agent is disabled or its object inactive, it places the object instead:
  // the agent snaps to the mesh there when it is enabled.
  bool Warp(const Vector3& position);

  // --- off-mesh links
  bool IsOnOffMeshLink() const { return onLink_; }
  OffMeshLinkData CurrentOffMeshLinkData() const;
  // Puts the agent at the end of the link it stands on; it goes on along its path.
  void CompleteOffMeshLink();

  // --- called by the navigation world
  void MeshRebuilt();
  void MeshChanged();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  struct Corridor;

  bool PlaceAt(const Vector3& point);
  // PlaceAt, then the path to the destination again; off the mesh when it fails.
  bool PlaceKeepingDestination(const Vector3& at);
  void LeaveMesh();
  void Replan();
  void Move(float dt);
  void Turn(float dt);
  void WritePosition();
  void FollowTransform();
  void EnterLink(std::uint32_t polygon);
  std::uint32_t StartPolygon(Vector3& start) const;
  bool Plan(const Vector3& target, NavMeshPath& path, Vector3& start) const;
  void UsePath(const NavMeshPath& path, std::size_t first, const Vector3& start);

  // content
  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  std::optional<std::vector<std::string>> areaNames_;
  bool updatePosition_ = true;
  bool updateRotation_ = true;

  NavigationWorld* world_ = nullptr;
  std::unique_ptr<Corridor> corridor_;
  int areaMask_ = -1;
  bool onMesh_ = false;
  bool hasPath_ = false;
  bool stopped_ = false;
  bool arrived_ = false;  // halted at the end of its path
  bool onLink_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathComplete;
  Vector3 position_{0, 0, 0};
  Vector3 velocity_{0, 0, 0};
  Vector3 destination_{0, 0, 0};
  Vector3 lastWritten_{0, 0, 0};  // the transform position the agent last set or saw
  std::uint32_t linkId_ = 0;
  Vector3 linkStart_{0, 0, 0}, linkEnd_{0, 0, 0};
  mutable std::optional<float> remaining_;  // cached until the agent or its path changes
};

}  // namespace engine
