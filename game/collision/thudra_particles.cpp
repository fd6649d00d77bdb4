/*
 * Plays pooled particle groups for contacts and keeps them in step with a contact that lasts. The
 * interaction asset takes a result from a pool and copies its settings into it; Process then takes
 * a group from the particle pool, places it and plays it. Collision results are disposed at once
 * while their group plays on, whereas continuous ones are renewed through KeepAlive until Dispose
 * stops their group. A group makes itself available again when its systems have died out, so a
 * result checks the retrieval count before touching a group it remembers.
 */
#include "game/collision/thudra_particles.h"

#include "engine/scene/game_object.h"
#include "game/collision/engine_local.h"
#include "game/collision/thudra_objects.h"

namespace game {

using engine::Vector3;

// ---------------------------------------------------------------- group

void ThudraParticles::Awake() {
  particles.clear();
  for (engine::ParticleSystem* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    particles.emplace_back(p);
}

void ThudraParticles::Update() {
  if (IsAvailable()) return;
  // One living system keeps the whole group in use. Empty references count as finished, so a lost
  // system cannot hold the group back from its pool.
  for (const auto& p : particles)
    if (engine::ParticleSystem* system = p.Get(); system && system->IsAlive(true)) return;
  MakeAvailable();
}

void ThudraParticles::EmitParticles(const ParticleInteractionResult& result, const Vector3& point,
                                    const Vector3& normal) {
  // Placed before playing, so that the first particles already appear at the new contact.
  UpdateTransform(point, normal, result.OriginalData.Velocity);
  for (const auto& p : particles)
    if (engine::ParticleSystem* system = p.Get()) {
      // Clears what is left of the previous use, so a reused group starts afresh.
      system->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
      system->Play(true);
    }
}

void ThudraParticles::UpdateTransform(const Vector3& point, const Vector3& normal, const Vector3& velocity) {
  engine::Transform& t = transform();
  t.SetPosition(point);
  switch (_rotationMode) {
    case ParticleRotationMode::AlignToNormal:
      t.SetRotation(AlignmentAxisUtilities::GetRotationForAlignment(_axis, normal));
      break;
    case ParticleRotationMode::AlignToVelocity:
      t.SetRotation(AlignmentAxisUtilities::GetRotationForAlignment(_axis, velocity));
      break;
    case ParticleRotationMode::AlignToNormalAndVelocity:
      t.SetRotation(AlignmentAxisUtilities::GetVelocityRotation(_axis, normal, velocity));
      break;
    // The position has still moved; the rotation stays as the previous use left it.
    case ParticleRotationMode::NoRotation: break;
  }
}

void ThudraParticles::Stop() {
  // Particles already in the air live out their time, and Update frees the group only after the
  // last has gone.
  for (const auto& p : particles)
    if (engine::ParticleSystem* system = p.Get()) system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

// ---------------------------------------------------------------- pool

ThudraParticlePool::Group& ThudraParticlePool::poolGroup() { return EngineLocal<Group>(); }

void ThudraParticlePool::PreloadPoolForParticle(const engine::TemplateRef<ThudraParticlesBase>& t) {
  ThudraParticlePool* pool = nullptr;
  // Only the creation matters here; the returned pool is not used.
  poolGroup().GetOrCreatePool(t, pool);
}

ThudraParticlesBase* ThudraParticlePool::EmitParticles(const ParticleInteractionResult& result, const Vector3& point,
                                                       const Vector3& normal, std::int32_t priority) {
  ThudraParticlesBase* group = poolGroup().Take(result.ParticlesTemplate, priority);
  if (group) group->EmitParticles(result, point, normal);
  return group;
}

void ThudraParticlePool::OnDestroy() {
  ObjectPool<ThudraParticlesBase>::OnDestroy();
  // Leaves the group of pools, so that later requests are not sent to a destroyed pool.
  poolGroup().Remove(*this);
}

// ---------------------------------------------------------------- result

engine::Event<ParticleInteractionResult&>& ParticleInteractionResult::OnInteractionProcessed() {
  return EngineLocal<engine::Event<ParticleInteractionResult&>>();
}

ThudraParticlesBase* ParticleInteractionResult::Particles() {
  // A group retrieved again since this result took it belongs to its new user.
  ThudraParticlesBase* group = _particles.Get();
  // If Emit stored count 4 and the group has since been handed out again with count 5, the
  // reference is dropped, and neither Stop nor UpdateTransform can disturb the new user.
  if (group && group->RetrievalCount() != _particlesRetrieval) {
    _particles = nullptr;
    group = nullptr;
  }
  return group;
}

ThudraParticlesBase* ParticleInteractionResult::Emit(const Vector3& point, const Vector3& normal) {
  ThudraParticlesBase* group = ThudraParticlePool::EmitParticles(*this, point, normal, priority);
  // Only the newest group is remembered; one from an earlier emission plays out and frees itself.
  _particles = group;
  if (group) _particlesRetrieval = group->RetrievalCount();
  return group;
}

void ParticleInteractionResult::Process(IThudraObject* p) {
  parent = p;
  // Must precede Emit, which passes this priority to the pool.
  priority = InteractionResultExtensions::GetPriority(OriginalData.PriorityOverride, parent);
  Emit(OriginalData.Point, OriginalData.Normal);
  alive = true;
  // A result taken from its pool again starts counting from 0.
  interval.Start(EmissionInterval, OriginalData.Point);
  auto& processed = OnInteractionProcessed();
  if (!processed.Empty()) processed.Raise(*this);
  // Comes after the event because Dispose clears the template and parent that listeners may want
  // to read.
  if (IsCollision()) Dispose();
}

void ParticleInteractionResult::KeepAlive(IContinuousInteractionResult& newResult) {
  auto* newer = dynamic_cast<ParticleInteractionResult*>(&newResult);
  if (!newer) return;
  alive = true;
  if (IsParticleLooped)
    if (ThudraParticlesBase* group = Particles()) {
      // A looping group follows the contact and is never emitted anew.
      group->UpdateTransform(newer->OriginalData.Point, newer->OriginalData.Normal, newer->OriginalData.Velocity);
      return;
    }
  // Also reached by a looped result whose group is gone, which can then get a new one once the
  // interval is due.
  if (interval.Due(EmissionIntervalType, EmissionInterval, newer->OriginalData.Point))
    Emit(newer->OriginalData.Point, newer->OriginalData.Normal);
}

void ParticleInteractionResult::Dispose() {
  // Has to happen while _particles is still set. A collision's group is left to finish by itself.
  if (!IsCollision())
    if (ThudraParticlesBase* group = Particles()) group->Stop();
  _particles = nullptr;
  ParticlesTemplate = {};
  parent = nullptr;
  alive = false;
  isAvailable = true;
}

// ---------------------------------------------------------------- interaction asset

IInteractionResult* ThudraParticleInteraction::GetInteractionResult(const InteractionData& record) {
  auto* result = TakeResult<ParticleInteractionResult>(
      record, ShouldPlace(record.InteractionType, _emitOnHit, _emitOnSlide, _emitOnRoll), interactionResultPoolKey);
  if (!result) return nullptr;
  // Results are reused, so each setting is written on every take; otherwise values from an earlier
  // interaction would remain.
  result->ParticlesTemplate = _particleObjectTemplate;
  result->IsParticleLooped = _isParticleLooped;
  result->EmissionInterval = _emissionInterval;
  result->EmissionIntervalType = _emissionIntervalType;
  return result;
}

void ThudraParticleInteraction::Preload() {
  // Two pools are involved, one for the particle groups and one for the results that drive them.
  ThudraParticlePool::PreloadPoolForParticle(_particleObjectTemplate);
  ThudraManagerInstance::CreateInteractionResultPool<ParticleInteractionResult>(interactionResultPoolKey);
}

}  // namespace game
