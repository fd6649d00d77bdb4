#pragma once
// The particle interaction: collisions (and, where asked, slides and rolls)
// play pooled particle groups at the contact. A result takes a group from the
// pool of its template and plays it at the record's point, turned by the
// group's alignment; a continuous result emits again at its interval, or, with
// a looping group, moves its one group along with the contact and stops it when
// the contact ends. A group returns to its pool in the first frame in which
// none of its particle systems is alive.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/render/particle_system.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/collision/alignment.h"
#include "game/collision/placement_result.h"
#include "game/collision/pools.h"

namespace game {

class ParticleInteractionResult;

class ThudraParticlesBase : public PooledObject {
public:
  virtual int PoolSize() const = 0;
  virtual void SetPoolSize(int size) = 0;
  virtual ObjectPoolFallbackMode PoolFallbackMode() const = 0;
  virtual void SetPoolFallbackMode(ObjectPoolFallbackMode mode) = 0;
  virtual void EmitParticles(const ParticleInteractionResult& result, const engine::Vector3& point,
                             const engine::Vector3& normal) = 0;
  virtual void UpdateTransform(const engine::Vector3& point, const engine::Vector3& normal,
                               const engine::Vector3& velocity) = 0;
  // The systems stop emitting; live particles finish.
  virtual void Stop() = 0;

protected:
  ThudraParticlesBase() = default;
};

class ThudraParticles : public ThudraParticlesBase {
public:
  enum class ParticleRotationMode { AlignToNormal = 0, AlignToVelocity = 1, AlignToNormalAndVelocity = 2, NoRotation = 3 };
  ENGINE_NESTED_ENUM(ParticleRotationMode, AlignToNormal, AlignToVelocity, AlignToNormalAndVelocity, NoRotation)

  ParticleRotationMode RotationMode() const { return _rotationMode; }
  void SetRotationMode(ParticleRotationMode mode) { _rotationMode = mode; }
  AlignmentAxis Axis() const { return _axis; }
  void SetAxis(AlignmentAxis axis) { _axis = axis; }
  int PoolSize() const override { return _poolSize; }
  void SetPoolSize(int size) override { _poolSize = size; }
  ObjectPoolFallbackMode PoolFallbackMode() const override { return _poolFallbackMode; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode mode) override { _poolFallbackMode = mode; }
  // The particle systems of the object and its children, as found when it awoke.
  const std::vector<engine::Ref<engine::ParticleSystem>>& Systems() const { return particles; }

  // Placed at the point, every system stopped and cleared, then played anew.
  void EmitParticles(const ParticleInteractionResult& result, const engine::Vector3& point,
                     const engine::Vector3& normal) override;
  void UpdateTransform(const engine::Vector3& point, const engine::Vector3& normal,
                       const engine::Vector3& velocity) override;
  void Stop() override;

  template <class V>
  void Fields(V& v) {
    v("_rotationMode", _rotationMode);
    v("_axis", _axis);
    v("_poolSize", _poolSize);
    v("_poolFallbackMode", _poolFallbackMode);
  }

protected:
  void Awake() override;
  // In use and no system alive any more: back to the pool.
  void Update() override;

private:
  ParticleRotationMode _rotationMode = ParticleRotationMode::AlignToNormal;
  AlignmentAxis _axis = AlignmentAxis::ZUp;
  int _poolSize = 50;
  ObjectPoolFallbackMode _poolFallbackMode = ObjectPoolFallbackMode::LowerPriority;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
};

// The pool of one particle-group template. All particle pools form one group.
class ThudraParticlePool : public ObjectPool<ThudraParticlesBase> {
public:
  using Group = ObjectPoolGroup<ThudraParticlePool, ThudraParticlesBase>;
  static Group& poolGroup();

  // Makes the template's pool now (with the template's pool settings) instead of on first use.
  static void PreloadPoolForParticle(const engine::TemplateRef<ThudraParticlesBase>& t);
  // A group of the result's template emitting at the point, or null (no
  // template, or no free group and no fallback: a LowerPriority pool lends the
  // group of the lowest priority below the request).
  static ThudraParticlesBase* EmitParticles(const ParticleInteractionResult& result, const engine::Vector3& point,
                                            const engine::Vector3& normal, std::int32_t priority);

protected:
  void OnDestroy() override;
};

class ParticleInteractionResult final : public PlacementResultBase {
public:
  static engine::Event<ParticleInteractionResult&>& OnInteractionProcessed();

  engine::TemplateRef<ThudraParticlesBase> ParticlesTemplate;
  bool IsParticleLooped = false;
  Range EmissionInterval{0.2f, 0.3f};
  InteractionIntervalType EmissionIntervalType = InteractionIntervalType::Time;

  // The group placed last, or null; also null once a later request took it over.
  ThudraParticlesBase* Particles();

  bool IsValid() const override { return static_cast<bool>(ParticlesTemplate); }
  void Process(IThudraObject* parent) override;
  // Every emission keeps the record that made the result.
  void KeepAlive(IContinuousInteractionResult& newResult) override;
  // A continuous result stops the group it still holds.
  void Dispose() override;

private:
  ThudraParticlesBase* Emit(const engine::Vector3& point, const engine::Vector3& normal);

  engine::Ref<ThudraParticlesBase> _particles;
  std::uint32_t _particlesRetrieval = 0;
  std::int32_t priority = 0;
};

class ThudraParticleInteraction : public ThudraPlacementInteractionBase {
public:
  static constexpr std::string_view interactionResultPoolKey = "ParticleInteractionResult";

  IInteractionResult* GetInteractionResult(const InteractionData& record) override;
  void Preload() override;

  const engine::TemplateRef<ThudraParticlesBase>& ParticleObjectTemplate() const { return _particleObjectTemplate; }
  void SetParticleObjectTemplate(const engine::TemplateRef<ThudraParticlesBase>& t) { _particleObjectTemplate = t; }
  bool IsParticleLooped() const { return _isParticleLooped; }
  void SetIsParticleLooped(bool looped) { _isParticleLooped = looped; }
  Range& EmissionInterval() { return _emissionInterval; }
  InteractionIntervalType EmissionIntervalType() const { return _emissionIntervalType; }
  void SetEmissionIntervalType(InteractionIntervalType type) { _emissionIntervalType = type; }
  bool EmitOnHit() const { return _emitOnHit; }
  void SetEmitOnHit(bool on) { _emitOnHit = on; }
  bool EmitOnSlide() const { return _emitOnSlide; }
  void SetEmitOnSlide(bool on) { _emitOnSlide = on; }
  bool EmitOnRoll() const { return _emitOnRoll; }
  void SetEmitOnRoll(bool on) { _emitOnRoll = on; }

  template <class V>
  void Fields(V& v) {
    ThudraPlacementInteractionBase::Fields(v);
    v("_particleObjectTemplate", _particleObjectTemplate);
    v("_isParticleLooped", _isParticleLooped);
    v("_emissionInterval", _emissionInterval);
    v("_emissionIntervalType", _emissionIntervalType);
    v("_emitOnHit", _emitOnHit);
    v("_emitOnSlide", _emitOnSlide);
    v("_emitOnRoll", _emitOnRoll);
  }

private:
  engine::TemplateRef<ThudraParticlesBase> _particleObjectTemplate;
  bool _isParticleLooped = false;
  Range _emissionInterval{0.2f, 0.3f};
  InteractionIntervalType _emissionIntervalType = InteractionIntervalType::Time;
  bool _emitOnHit = true;
  bool _emitOnSlide = false;
  bool _emitOnRoll = false;
};

}  // namespace game
