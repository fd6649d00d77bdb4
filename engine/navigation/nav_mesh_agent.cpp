/*
 * Moves an agent over the navigation mesh with a Detour path corridor, which holds the polygons
 * from the agent to its target. SetDestination and SetPath fill the corridor; Update then follows
 * outside moves of the transform, steers along the corridor and turns the object. At an off-mesh
 * link the agent stops, and Update does nothing until CompleteOffMeshLink is called. position_ is
 * the agent's own place and reaches the transform through WritePosition. Mesh changes re-snap the
 * agent and replan its path. remaining_ caches the path length and is reset wherever that may
 * change.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// On a path with more corners than this, the last one seen is neither the end nor a link, so the
// agent does not brake yet.
constexpr int kMaxCorners = 4;         // corners looked ahead each update
constexpr float kArrived = 1e-3f;      // metres from a halt point that count as there
constexpr float kFollowed = 1e-4f;     // transform moves below this are not external moves
constexpr float kResnapReach = 4.0f;   // how much wider a re-snap after a carve searches

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }
// Ignores height.
float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

float NotNegative(float value, const char* what) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(value >= 0) || !std::isfinite(value)) throw std::invalid_argument(std::string(what) + " cannot be negative");
  return value;
}

}  // namespace

// The Detour state of one agent. The filter follows the area mask; the arrays are scratch space
// that Move refills, with three floats per corner.
struct NavMeshAgent::Corridor {
  dtPathCorridor path;
  dtQueryFilter filter;
  float cornerVerts[kMaxCorners * 3];
  unsigned char cornerFlags[kMaxCorners];
  dtPolyRef cornerPolys[kMaxCorners];
};

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<Corridor>()) {
  // One more than a plan can hold, as the corridor requires.
  corridor_->path.init(TiledNavMesh::kMaxPathPolygons + 1);
  TiledNavMesh::SetUpFilter(corridor_->filter, areaMask_);
}

// Defined here because unique_ptr needs the complete Corridor type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

// --- settings

void NavMeshAgent::SetSpeed(float metresPerSecond) { speed_ = NotNegative(metresPerSecond, "the speed"); }
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
  angularSpeed_ = NotNegative(degreesPerSecond, "the angular speed");
}
void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
  acceleration_ = NotNegative(metresPerSecondSquared, "the acceleration");
}
void NavMeshAgent::SetStoppingDistance(float metres) {
  stoppingDistance_ = NotNegative(metres, "the stopping distance");
  // The distance is measured again on the next request.
  remaining_.reset();
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
  // The height part is dropped, as movement is planned in the horizontal plane.
  velocity_ = {velocity.x, 0, velocity.z};
  arrived_ = false;
}

void NavMeshAgent::SetUpdatePosition(bool update) {
  const bool resumed = update && !updatePosition_;
  updatePosition_ = update;
  // The object catches up with the agent when it follows it again.
  if (resumed && onMesh_) WritePosition();
}

void NavMeshAgent::SetAreaMask(int mask) {
  areaMask_ = mask;
  // Changes the filter for later queries; a path in hand is not replanned here.
  TiledNavMesh::SetUpFilter(corridor_->filter, mask);
}

void NavMeshAgent::Awake() {
  struct Limit {
    // A reference, so the fallback below lands in the agent's member although the loop copies each
    // Limit.
    float& value;
    float fallback;
    const char* name;
  };
  for (Limit limit : {Limit{speed_, 3.5f, "speed"}, Limit{angularSpeed_, 120.0f, "angularSpeed"},
                      Limit{acceleration_, 8.0f, "acceleration"}, Limit{stoppingDistance_, 0.0f, "stoppingDistance"}}) {
    // Covers values that did not come through the checking setters: a speed of -2 becomes 3.5.
    if (limit.value >= 0 && std::isfinite(limit.value)) continue;
    Log::Error("{0}: NavMeshAgent.{1} cannot be {2}; using {3}", gameObject().Path(), limit.name, limit.value,
               limit.fallback);
    limit.value = limit.fallback;
  }
  if (areaNames_) {
    // Named areas replace the whole mask: indices 0 and 2 give 1 | 4 = 5. Unknown names add no
    // bit, so a list of nothing else gives 0.
    int mask = 0;
    for (const std::string& name : *areaNames_) {
      const int area = NavMesh::GetAreaFromName(name);
      if (area < 0)
        Log::Error("{0}: NavMeshAgent.areaMask: there is no navigation area \"{1}\"", gameObject().Path(), name);
      else
        mask |= 1 << area;
    }
    SetAreaMask(mask);
  }
}

// --- placement

void NavMeshAgent::OnEnable() {
  world_ = &NavigationWorld::Get();
  world_->AgentSwitched(*this, true);
  // An agent of a scene that is starting waits for the scene's bake (MeshRebuilt).
  const SceneManager* scenes = SceneManager::Current();
  const bool starting = scenes && scenes->StartingScene() == &gameObject().GetScene();
  if (!starting && world_->Mesh().IsBuilt()) MeshRebuilt();
}

void NavMeshAgent::OnDisable() {
  // world_ is null if the agent was never enabled.
  if (world_) world_->AgentSwitched(*this, false);
  LeaveMesh();
}

bool NavMeshAgent::PlaceAt(const Vector3& point) {
  Vector3 nearest;
  const std::uint32_t ref = world_ ? world_->Mesh().FindNearestPolygon(point, corridor_->filter, nearest) : 0;
  // The search comes before LeaveMesh, so a failed placement leaves the agent's position, path and
  // link as they were.
  if (!ref) return false;
  LeaveMesh();
  corridor_->path.reset(ref, &nearest.x);
  position_ = nearest;
  onMesh_ = true;
  return true;
}

// Clears all movement state, including an unfinished link. The corridor keeps its old content,
// which is why other methods test onMesh_ or hasPath_ before they use it.
void NavMeshAgent::LeaveMesh() {
  onMesh_ = false;
  hasPath_ = false;
  onLink_ = false;
  arrived_ = false;
  linkId_ = 0;
  velocity_ = {0, 0, 0};
  pathStatus_ = NavMeshPathStatus::PathComplete;
  remaining_.reset();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!IsActiveAndEnabled()) {
    // A disabled agent just moves its object; it looks for the mesh from there when enabled.
    transform().SetPosition(position);
    return true;
  }
  if (!PlaceAt(position)) {
    Log::Warning("{0} cannot warp to {1}: the navigation mesh is not near", gameObject(), position);
    return false;
  }
  WritePosition();
  return true;
}

void NavMeshAgent::WritePosition() {
  if (!updatePosition_) return;
  transform().SetPosition(position_);
  // Read back rather than copied from position_, because the transform may round the value.
  // FollowTransform compares with this to tell outside moves from the agent's own.
  lastWritten_ = transform().Position();
}

bool NavMeshAgent::PlaceKeepingDestination(const Vector3& at) {
  // Saved first because PlaceAt clears hasPath_ through LeaveMesh.
  const bool hadPath = hasPath_;
  const Vector3 destination = destination_;
  if (!PlaceAt(at)) {
    LeaveMesh();
    return false;
  }
  WritePosition();
  if (hadPath) {
    destination_ = destination;
    Replan();
  }
  return true;
}

void NavMeshAgent::FollowTransform() {
  const Vector3 at = transform().Position();
  // Tiny differences are rounding; reacting to them would re-place and replan the agent every
  // frame.
  if (math::Distance(at, lastWritten_) <= kFollowed) return;
  if (!PlaceKeepingDestination(at)) Log::Warning("{0} was moved off the navigation mesh", gameObject());
}

void NavMeshAgent::MeshRebuilt() {
  // An agent already placed keeps its own position, which can differ from the transform's while
  // updatePosition_ is off. The warning waits for a built mesh, since without one no agent could
  // be placed.
  if (!PlaceKeepingDestination(onMesh_ ? position_ : transform().Position()) && world_ && world_->Mesh().IsBuilt())
    Log::Warning("{0} is not close enough to the navigation mesh", gameObject());
}

void NavMeshAgent::MeshChanged() {
  remaining_.reset();
  if (!onMesh_ || onLink_) return;  // a link's end is checked when the link completes
  Corridor& c = *corridor_;
  dtNavMeshQuery* query = world_->Mesh().Query();
  const bool standing = query->isValidPolyRef(c.path.getFirstPoly(), &c.filter);
  if (!standing) {
    // The polygon under the agent was rebuilt or carved away.
    Vector3 nearest;
    // Searches wider than usual, because a carve can remove the ground for some way around the
    // agent.
    const std::uint32_t ref = world_->Mesh().FindNearestPolygon(position_, c.filter, nearest, kResnapReach);
    if (!ref) {
      Log::Warning("{0} lost the navigation mesh under it", gameObject());
      LeaveMesh();
      return;
    }
    c.path.reset(ref, &nearest.x);
    position_ = nearest;
    WritePosition();
  }
  // Replans after a re-snap, when a corridor polygon became invalid, or when the path was not
  // complete, since the change may have opened the way.
  if (hasPath_ && (!standing || pathStatus_ != NavMeshPathStatus::PathComplete ||
                   !c.path.isValid(c.path.getPathCount(), query, &c.filter)))
    Replan();
}

// --- paths

std::uint32_t NavMeshAgent::StartPolygon(Vector3& start) const {
  // The corridor starts under the agent, or at the end of the link it stands on.
  const Corridor& c = *corridor_;
  start = ToVector(c.path.getPos());
  const dtPolyRef ref = c.path.getFirstPoly();
  if (ref && world_->Mesh().Query()->isValidPolyRef(ref, &c.filter)) return ref;
  // The polygon is gone or filtered out, so start moves to the nearest usable point; 0 means there
  // is none.
  return world_->Mesh().FindNearestPolygon(start, c.filter, start);
}

void NavMeshAgent::UsePath(const NavMeshPath& path, std::size_t first, const Vector3& start) {
  Corridor& c = *corridor_;
  c.path.reset(path.polygons_[first], &start.x);
  // Polygons before first lie behind the agent and are dropped: of five with first 2, three
  // remain.
  c.path.setCorridor(&path.end_.x, &path.polygons_[first], static_cast<int>(path.polygons_.size() - first));
  // On a link the corridor already starts at the far end, while the agent itself is still on its
  // way there.
  if (!onLink_) position_ = start;
  hasPath_ = true;
  arrived_ = false;
  pathStatus_ = path.status_;
  // The point asked for, not the path's end: a partial path ends short of it, and a replan should
  // try for the full way.
  destination_ = path.target_;
  remaining_.reset();
}

bool NavMeshAgent::Plan(const Vector3& target, NavMeshPath& path, Vector3& start) const {
  path.ClearCorners();
  if (!onMesh_) return false;
  const std::uint32_t ref = StartPolygon(start);
  return ref && world_->Mesh().PlanPath(ref, start, target, corridor_->filter, path);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!onMesh_) {
    Log::Warning("{0}: SetDestination needs an agent on the navigation mesh", gameObject());
    return false;
  }
  NavMeshPath path;
  Vector3 start;
  // A failed plan leaves the current path in use.
  if (!Plan(target, path, start)) return false;
  UsePath(path, 0, start);
  return true;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  Vector3 start;
  return Plan(target, path, start);
}

void NavMeshAgent::Replan() {
  NavMeshPath path;
  Vector3 start;
  if (Plan(destination_, path, start)) {
    UsePath(path, 0, start);
    return;
  }
  ResetPath();
  // Set after ResetPath, which marks the status complete.
  pathStatus_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (!onMesh_ || path.status_ == NavMeshPathStatus::PathInvalid || path.polygons_.empty()) return false;
  Vector3 start;
  const std::uint32_t ref = StartPolygon(start);
  if (!ref) return false;
  const dtNavMeshQuery* query = world_->Mesh().Query();
  // The path may have been planned from elsewhere. It can be reused if the agent stands on one of
  // its polygons and the rest from there are still valid; otherwise a new path to the same target
  // is planned.
  const auto under = std::find(path.polygons_.begin(), path.polygons_.end(), ref);
  const bool usable = under != path.polygons_.end() &&
                      std::all_of(under, path.polygons_.end(),
                                  [&](std::uint32_t p) { return query->isValidPolyRef(p, &corridor_->filter); });
  if (usable) {
    UsePath(path, static_cast<std::size_t>(under - path.polygons_.begin()), start);
    return true;
  }
  NavMeshPath fresh;
  if (!world_->Mesh().PlanPath(ref, start, path.target_, corridor_->filter, fresh)) return false;
  UsePath(fresh, 0, start);
  return true;
}

void NavMeshAgent::ResetPath() {
  if (!onMesh_) return;
  Corridor& c = *corridor_;
  // Shrinks the corridor to the polygon underfoot, so the agent keeps its place. Velocity is left
  // alone and Move brings it to zero.
  c.path.reset(c.path.getFirstPoly(), c.path.getPos());
  hasPath_ = false;
  arrived_ = false;
  pathStatus_ = NavMeshPathStatus::PathComplete;
  remaining_.reset();
}

NavMeshPath NavMeshAgent::Path() const {
  NavMeshPath path;
  if (!hasPath_) return path;
  const Corridor& c = *corridor_;
  path.polygons_.assign(c.path.getPath(), c.path.getPath() + c.path.getPathCount());
  path.end_ = ToVector(c.path.getTarget());
  path.target_ = destination_;
  path.status_ = pathStatus_;
  world_->Mesh().StraightPath(ToVector(c.path.getPos()), path.end_, path.polygons_.data(),
                              static_cast<int>(path.polygons_.size()), &path.corners_);
  // The corridor starts at the link's end, so the agent's own position has to be added in front.
  if (onLink_) path.corners_.insert(path.corners_.begin(), position_);
  return path;
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasPath_) return 0;
  if (!remaining_) {
    const Corridor& c = *corridor_;
    float distance = world_->Mesh().StraightPath(ToVector(c.path.getPos()), ToVector(c.path.getTarget()),
                                                 c.path.getPath(), c.path.getPathCount(), nullptr);
    // The corridor does not include the link still being crossed.
    if (onLink_) distance += math::Distance(position_, linkEnd_);
    remaining_ = distance;
  }
  // An arrived agent may be up to kArrived farther away than its stopping distance. With a
  // stopping distance of 2, a measured 2.0005 is returned as 2, so a test against the stopping
  // distance holds.
  return arrived_ ? std::min(*remaining_, stoppingDistance_) : *remaining_;
}

Vector3 NavMeshAgent::PathEndPosition() const {
  return hasPath_ ? ToVector(corridor_->path.getTarget()) : position_;
}

// --- links

void NavMeshAgent::EnterLink(std::uint32_t polygon) {
  Corridor& c = *corridor_;
  dtPolyRef refs[2];
  float start[3], end[3];
  // A link switched off this frame is seen by the filter before the path is planned again.
  if (!world_->Mesh().Query()->isValidPolyRef(polygon, &c.filter) ||
      !c.path.moveOverOffmeshConnection(polygon, refs, start, end, world_->Mesh().Query())) {
    Replan();
    return;
  }
  // The corridor has now moved past the link and begins at its far end. Without link data the id
  // is 0.
  const NavMeshLinkInfo* link = world_->Mesh().LinkOfPolygon(polygon);
  linkId_ = link ? link->id : 0;
  linkStart_ = ToVector(start);
  linkEnd_ = ToVector(end);
  onLink_ = true;
  velocity_ = {0, 0, 0};
  position_ = linkStart_;
  remaining_.reset();
  WritePosition();
}

OffMeshLinkData NavMeshAgent::CurrentOffMeshLinkData() const {
  OffMeshLinkData data;
  if (!onLink_) return data;
  data.valid = true;
  data.startPos = linkStart_;
  data.endPos = linkEnd_;
  // The component may be missing; the end points are then still valid.
  if (OffMeshLink* link = world_->LinkComponent(linkId_)) {
    data.offMeshLink = link;
    data.owner = &link->gameObject();
    data.activated = link->Activated();
  }
  return data;
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (!onLink_) return;
  onLink_ = false;
  linkId_ = 0;
  position_ = linkEnd_;
  remaining_.reset();
  Corridor& c = *corridor_;
  // The ground at the far end goes unchecked while the agent is on the link, so it is checked
  // here.
  if (!world_->Mesh().Query()->isValidPolyRef(c.path.getFirstPoly(), &c.filter)) {
    // The mesh at the link's end changed meanwhile.
    MeshRebuilt();
    return;
  }
  WritePosition();
}

// --- motion

void NavMeshAgent::Update() {
  // On a link the game code moves the object, and following the transform would pull the agent off
  // the link.
  if (!onMesh_ || onLink_) return;
  const float dt = Time::DeltaTime();
  if (dt <= 0) return;
  if (updatePosition_) {
    FollowTransform();
    // FollowTransform takes the agent off the mesh if the object was moved too far from it.
    if (!onMesh_) return;
  }
  Move(dt);
  Turn(dt);
}

void NavMeshAgent::Move(float dt) {
  Corridor& c = *corridor_;
  dtNavMeshQuery* query = world_->Mesh().Query();
  enum class Halt { None, End, Link } halt = Halt::None;
  // Without a halt point no step can reach this distance.
  float haltDistance = std::numeric_limits<float>::max();
  dtPolyRef linkPolygon = 0;
  Vector3 desired{0, 0, 0};
  // Captures by reference, so it sees the halt and linkPolygon found further down.
  auto haltHere = [&] {
    velocity_ = {0, 0, 0};
    if (halt == Halt::Link)
      EnterLink(linkPolygon);
    else
      arrived_ = true;
  };

  if (hasPath_ && !stopped_) {
    const int corners = c.path.findCorners(c.cornerVerts, c.cornerFlags, c.cornerPolys, kMaxCorners, query, &c.filter);
    float along = 0;
    Vector3 from = position_;
    for (int i = 0; i < corners; ++i) {
      const Vector3 corner = ToVector(&c.cornerVerts[i * 3]);
      along += Distance2D(from, corner);
      from = corner;
    }
    // No corners means nothing is left to walk and counts as the end: the distance is 0 and the
    // agent arrives.
    const unsigned char lastFlags = corners ? c.cornerFlags[corners - 1] : static_cast<unsigned char>(DT_STRAIGHTPATH_END);
    if (lastFlags & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      halt = Halt::Link;
      haltDistance = along;
      linkPolygon = c.cornerPolys[corners - 1];
    } else if (lastFlags & DT_STRAIGHTPATH_END) {
      halt = Halt::End;
      // With 5 m to go and a stopping distance of 2, the halt point is 3 m ahead. A link has no
      // such margin, as it must be reached exactly.
      haltDistance = std::max(0.0f, along - stoppingDistance_);
    }
    if (halt != Halt::None && haltDistance <= kArrived) {
      haltHere();
      return;
    }
    // At an acceleration of 8 the braking limit is 4 m/s at 1 m from the halt point, so a speed of
    // 3.5 stays; at 0.25 m it is 2 m/s.
    float speed = speed_;
    // Brake so that the acceleration limit brings the agent to rest at the halt point.
    if (halt != Halt::None) speed = std::min(speed, std::sqrt(2 * acceleration_ * haltDistance));
    // At least one corner exists here, since a path without corners has already halted above.
    const Vector3 toCorner = ToVector(c.cornerVerts) - position_;
    desired = math::Normalize(Vector3{toCorner.x, 0, toCorner.z}) * speed;
  }

  // Limits the change per frame: 8 m/s² over 0.02 s allows 0.16 m/s. With no path, or while
  // stopped, desired is zero and the same line slows the agent down.
  const Vector3 change = math::ClampMagnitude(desired - velocity_, acceleration_ * dt);
  velocity_ += change;
  Vector3 step = velocity_ * dt;
  const float stepLength = math::Magnitude(step);
  const bool reaches = halt != Halt::None && stepLength >= haltDistance;
  // Shortens the last step to land on the halt point: a step of 0.06 m with 0.02 m left is scaled
  // by a third.
  if (reaches && stepLength > 0) step *= haltDistance / stepLength;
  if (stepLength > 0) {
    const Vector3 target = position_ + step;
    c.path.movePosition(&target.x, query, &c.filter);
    // The corridor keeps the move on the mesh, so the result can differ from target and is read
    // back.
    position_ = ToVector(c.path.getPos());
    arrived_ = false;
    remaining_.reset();
    WritePosition();
  }
  // Comes after the move, which clears arrived_ and would otherwise undo the arrival.
  if (reaches) haltHere();
}

void NavMeshAgent::Turn(float dt) {
  const float speed = std::hypot(velocity_.x, velocity_.z);
  // Below this speed the velocity gives no reliable heading, and the division further down needs a
  // speed above zero.
  if (!updateRotation_ || speed < 1e-3f) return;
  const Quaternion rotation = transform().Rotation();
  const Vector3 forward = rotation * math::kForward;
  const float hx = velocity_.x / speed, hz = velocity_.z / speed;
  // Sine and cosine of the turn from the facing to the heading about the vertical
  // (positive turns right).
  const float sine = forward.z * hx - forward.x * hz;
  const float cosine = forward.x * hx + forward.z * hz;
  // The cosine tells facing the heading from facing away from it, where the sine is near zero as
  // well.
  if (cosine > 0 && std::abs(sine) < 1e-6f) return;  // already facing it
  // A tilted object shortens both parts of its forward vector equally, which leaves the angle
  // unchanged. Facing +z and heading for +x gives sine 1, cosine 0 and 90 degrees.
  const float wanted = std::atan2(sine, cosine) * math::kRad2Deg;
  // At 120 degrees per second and 0.02 s, the turn is at most 2.4 degrees either way.
  const float step = std::clamp(wanted, -angularSpeed_ * dt, angularSpeed_ * dt);
  // Multiplied from the left, the turn is about the world's vertical and keeps the object's tilt.
  transform().SetRotation(math::AngleAxis(step, math::kUp) * rotation);
}

}  // namespace engine
