/*
 * Gathers the antagonist's movement, link crossing, triggers and scripted moves behind one
 * component. While enabled, it listens to its trigger and movement parts and raises its own events
 * in their place. Commands go the other way, down to the part concerned, and are dropped or
 * answered with a default when that part is not set. A scripted move first stops the agent, then
 * tweens the same transform the pose getters read, replacing an earlier move of its kind.
 */
#include "game/antagonist/antagonist_body.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "engine/tween/tweens.h"

namespace game {

namespace math = engine::math;

void AntagonistBody::OnEnable() {
  if (_playerTrigger)
    _touchToken = _playerTrigger->OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) { OnPlayerTouch.Raise(); });
  if (_projectileTrigger)
    _projectileToken = _projectileTrigger->OnProjectileEnter.Subscribe([this](IThrowable& item) { OnProjectileEnter.Raise(item); });
  if (_movement) {
    _pathToken = _movement->OnPathComplete.Subscribe([this] { OnPathComplete.Raise(); });
    _linkStartToken = _movement->OnLinkingStart.Subscribe([this](INavigationLink& link) { OnLinkingStart.Raise(link); });
    _linkEndToken = _movement->OnLinkingEnd.Subscribe([this] { OnLinkingEnd.Raise(); });
  }
}

// Mirrors OnEnable, so that a body enabled again does not relay each event twice. The tweens are
// killed too, or they could go on moving the antagonist after the body is switched off.
void AntagonistBody::OnDisable() {
  if (_playerTrigger) _playerTrigger->OnPlayerEnter.Unsubscribe(_touchToken);
  if (_projectileTrigger) _projectileTrigger->OnProjectileEnter.Unsubscribe(_projectileToken);
  if (_movement) {
    _movement->OnPathComplete.Unsubscribe(_pathToken);
    _movement->OnLinkingStart.Unsubscribe(_linkStartToken);
    _movement->OnLinkingEnd.Unsubscribe(_linkEndToken);
  }
  if (_moveRotation) _moveRotation.Kill();
  if (_movePosition) _movePosition.Kill();
}

void AntagonistBody::Stop() {
  if (IsActive && _movement) _movement->Stop();
}

void AntagonistBody::ChaseTo(const ITransform& target) {
  if (IsActive && _movement) _movement->ChaseTo(target);
}

void AntagonistBody::MoveTo(const engine::Vector3& point) {
  if (IsActive && _movement) _movement->MoveTo(point);
}

// Not gated by IsActive, unlike Stop, ChaseTo and MoveTo: a speed set while those are refused
// still reaches the movement.
void AntagonistBody::SetSpeed(float speed) {
  if (_movement) _movement->SetSpeed(speed);
}

void AntagonistBody::ActiveAgentUpdating(bool active) {
  if (_movement) _movement->ActiveAgentUpdating(active);
}

bool AntagonistBody::CanMoveTo(const engine::Vector3& point) const {
  return gameObject().ActiveInHierarchy() && _movement && _movement->CanMoveTo(point);
}

// Clears the distance first, since the checks below can return before the movement is asked; the
// caller then reads 0 along with false.
bool AntagonistBody::CanMoveTo(const ITransform& target, float& distance) const {
  distance = 0;
  return gameObject().ActiveInHierarchy() && _movement && _movement->CanMoveTo(target, distance);
}

void AntagonistBody::SetPosition(const engine::Vector3& position) {
  if (_movement) _movement->SetPosition(position);
}

void AntagonistBody::SetRotation(const engine::Quaternion& rotation) {
  if (_movement) _movement->SetRotation(rotation);
}

void AntagonistBody::BreakLink() {
  if (_linking) _linking->Break();
}

void AntagonistBody::StopLinking() {
  if (_linking) _linking->Stop();
}

game::LinkType AntagonistBody::LinkingType() const { return _linking ? _linking->LinkType() : game::LinkType::None; }
bool AntagonistBody::Linking() const { return _movement && _movement->Linking(); }

// The movement may sit on another object than the body, and its transform is then the one to read
// and tween. Without a movement the body's own transform stands in.
engine::Transform* AntagonistBody::MovedTransform() const {
  return _movement ? &_movement->transform() : &const_cast<AntagonistBody*>(this)->transform();
}

engine::Vector3 AntagonistBody::Position() const { return MovedTransform()->Position(); }
engine::Quaternion AntagonistBody::Rotation() const { return MovedTransform()->Rotation(); }
float AntagonistBody::StoppingDistance() const { return _movement ? _movement->StoppingDistance() : 0.0f; }
float AntagonistBody::RemainingDistance() const { return _movement ? _movement->RemainingDistance() : 0.0f; }
bool AntagonistBody::IsOnNavMesh() const { return _movement && _movement->IsOnNavMesh(); }
engine::Vector3 AntagonistBody::LastPoint() const { return _movement ? _movement->LastPoint() : Position(); }

float AntagonistBody::CurrentSpeed() const {
  if (_movePosition && _movePosition.IsPlaying()) return _currentSpeed;
  return _movement ? _movement->Velocity() : 0.0f;
}

// Sets one bit per named layer: names that map to layers 3 and 8 give 8 + 256 = 264. A negative
// index is skipped, because shifting by it would be undefined.
std::uint32_t AntagonistBody::CatchMask() const {
  std::uint32_t mask = 0;
  for (const std::string& name : _catchLayerMask) {
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

// The ray is only as long as the gap to the point, so an obstacle behind the point does not count.
// A hit means something stands in between, hence the negated result.
bool AntagonistBody::TryRaycast(const engine::Transform& catchPoint) const {
  if (!_checkCathWithRay || !_catchRayPoint1) return false;
  const engine::Vector3 origin = _catchRayPoint1->Position();
  const engine::Vector3 toPoint = catchPoint.Position() - origin;
  engine::RaycastHit hit;
  const bool hitted = engine::Physics::Raycast(origin, math::Normalize(toPoint), hit, math::Magnitude(toPoint), CatchMask());
  engine::Log::Info("isHitted1 = {0} Object {1}", hitted,
                    hitted && hit.collider ? hit.collider->gameObject().Name() : std::string());
  return !hitted;
}

// The arguments come by value because the coroutine outlives the call expression once it suspends.
// The agent is stopped first so that it does not work against the tween.
engine::Task<> AntagonistBody::ChangeRotationTo(engine::Quaternion to, float duration, engine::CancellationToken token,
                                                engine::Ease ease) {
  if (_movement) _movement->Stop();
  if (_moveRotation) _moveRotation.Kill();
  _moveRotation = engine::Tweens::Rotate(*MovedTransform(), to, duration).SetEase(ease);
  // Waits on a local copy: a later call may put a new tween in the member meanwhile, and
  // cancelling this call must not kill that one.
  engine::Tween tween = _moveRotation;
  co_await tween.Wait(token);
  StopIfCancelled(tween, token);
}

engine::Task<> AntagonistBody::ChangePositionTo(engine::Vector3 to, float duration, engine::CancellationToken token,
                                                engine::Ease ease) {
  if (_movement) _movement->Stop();
  if (_movePosition) _movePosition.Kill();
  _movePosition = engine::Tweens::Move(*MovedTransform(), to, duration).SetEase(ease);
  engine::Tween tween = _movePosition;
  co_await tween.Wait(token);
  StopIfCancelled(tween, token);
}

engine::Task<> AntagonistBody::ChangePositionBySpeed(engine::Vector3 to, float speed, engine::CancellationToken token,
                                                     engine::Ease ease) {
  _currentSpeed = speed;
  if (_movement) _movement->Stop();
  if (_movePosition) _movePosition.Kill();
  // SetSpeedBased turns the third argument from a duration into units per second: 6 metres at
  // speed 3 take 2 seconds with linear ease.
  _movePosition = engine::Tweens::Move(*MovedTransform(), to, speed).SetSpeedBased().SetEase(ease);
  engine::Tween tween = _movePosition;
  co_await tween.Wait(token);
  StopIfCancelled(tween, token);
}

void AntagonistBody::StopIfCancelled(engine::Tween& tween, const engine::CancellationToken& token) {
  // A tween's wait ends normally on a cancelled token and leaves the tween running;
  // a cancelled move must stop where it stands instead of carrying the body on.
  if (token.IsCancellationRequested()) tween.Kill();
}

// Affects only a move in progress; the scale is not kept for the next one.
void AntagonistBody::SetPositionChangingTimeScale(float scale) {
  if (_movePosition && _movePosition.IsActive()) _movePosition.SetTimeScale(scale);
}

void AntagonistBody::SetRotationChangingTimeScale(float scale) {
  if (_moveRotation && _moveRotation.IsActive()) _moveRotation.SetTimeScale(scale);
}

}  // namespace game
