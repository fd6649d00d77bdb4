/*
 * Switches an item between free and held and animates it between poses. ToDefaultState and
 * ToRetentionState both finish in SwitchActivationTo, which keeps availability, the kinematic flag
 * and collisions in step. Move and the scaling share two tween helpers, made on first use and
 * stopped together by StopMovement. Poses come from the position preset, with a logged fallback
 * when one is missing.
 */
#include "game/world/item.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/player/player.h"

namespace game {

// The scale is zero, so an item tweened to this pose shrinks to nothing.
TransformPoint PositionPreset::Missing() { return {engine::math::kZero, engine::math::Identity(), engine::math::kZero, true}; }

TransformPoint PositionPreset::GetPresetBy(StorageType type) const {
  if (const TransformPoint* point = _presets.TryGet(type)) return *point;
  engine::Log::Error("Position preset {0} has no pose for {1}", Key(), type);
  return Missing();
}

// Takes a pointer so that an item without a preset gets an error naming it and the fallback pose,
// instead of a null dereference.
TransformPoint PositionPreset::PoseOf(const PositionPreset* preset, StorageType type, std::string_view owner) {
  if (preset) return preset->GetPresetBy(type);
  engine::Log::Error("Item {0} has no position preset: no pose for {1}", owner, type);
  return Missing();
}

void Item::Interact(Player& actor) {
  if (actor.TryReceive(this)) OnInteract();
}

void Item::Push(const engine::Vector3& force) {
  engine::Log::Info("Push");
  if (engine::Rigidbody* body = Body()) body->AddForce(force);
  OnPush();
}

// Running tweens are stopped first, or a move towards a holder's pose would go on pulling the
// detached item. Activation comes last, so OnItemActiveChange(true) finds the object detached,
// active and on its layer.
void Item::ToDefaultState() {
  StopMovement();
  transform().SetParent(nullptr);
  gameObject().SetActive(true);
  gameObject().SetLayer(engine::LayerMask::NameToLayer("Interaction"));
  const float duration = _positionPreset ? _positionPreset->DefaultAnimationSpeed() : 0.3f;
  Scaling().Scale(duration, GetDefaultScale()).Forget();
  SwitchActivationTo(true);
}

void Item::ToRetentionState() {
  // Cleared while the body is still dynamic, so the item does not carry its old speed into the
  // held state.
  if (engine::Rigidbody* body = Body()) body->SetVelocity(engine::math::kZero);
  SwitchActivationTo(false);
}

void Item::SwitchActivationTo(bool active) {
  SetIsAvailable(active);
  if (engine::Rigidbody* body = Body()) {
    body->SetIsKinematic(!active);
    body->SetDetectCollisions(active);
  }
  OnItemActiveChange(active);
}

void Item::StopMovement() {
  if (_transformScale) _transformScale->Stop();
  if (_transformMovement) _transformMovement->Stop();
}

engine::Vector3 Item::GetDefaultScale() const {
  return PositionPreset::PoseOf(_positionPreset.Get(), StorageType::Hands, gameObject().Name()).Scale;
}

// The old tweens are stopped so they do not compete with the new ones. The task ends when both
// path and scale are done, but onComplete belongs to the path alone and does not wait for the
// scale.
engine::Task<> Item::Move(float duration, const TransformPoint& point, std::function<void()> onComplete) {
  StopMovement();
  engine::Task<> path = Movement().Move(std::move(onComplete), {TweenPoint(point, duration, engine::Ease::Linear)});
  engine::Task<> scale = Scaling().Scale(duration, point.Scale);
  co_await engine::WhenAll(std::move(path), std::move(scale));
}

// Availability and the body's flags stay as they were; only the object's active state changes and
// the hook runs.
void Item::Deactivate() {
  gameObject().SetActive(false);
  OnItemActiveChange(false);
}

void Item::OnDestroy() {
  OnDestruction.Raise(*this);
  StopMovement();
}

TransformScale& Item::Scaling() {
  if (!_transformScale) _transformScale.emplace(engine::Ref<engine::Transform>(transform()));
  return *_transformScale;
}

PathMovement& Item::Movement() {
  if (!_transformMovement) _transformMovement.emplace(engine::Ref<engine::Transform>(transform()));
  return *_transformMovement;
}

}  // namespace game
