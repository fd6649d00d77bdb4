#pragma once
// The decal interaction: collisions (and, where asked, slides and rolls) leave
// pooled marks on surfaces. A result takes a decal from the pool of its
// template and places it at the record's point, turned by the decal's
// alignment; a continuous result places again each time the contact has moved
// (or the physics time has run) its interval on. A decal sticks to the object
// it was placed on; the object's ThudraDecalManager gives its decals back to
// their pool when it is destroyed, so they are not destroyed with it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/collision/alignment.h"
#include "game/collision/placement_result.h"
#include "game/collision/pools.h"

namespace engine {
class SceneManager;
}

namespace game {

class DecalInteractionResult;
class ThudraDecalManager;

class ThudraDecalBase : public PooledObject {
public:
  virtual int PoolSize() const = 0;
  virtual void SetPoolSize(int size) = 0;
  virtual ObjectPoolFallbackMode PoolFallbackMode() const = 0;
  virtual void SetPoolFallbackMode(ObjectPoolFallbackMode mode) = 0;
  virtual void SetupDecal(const DecalInteractionResult& result, const engine::Vector3& point,
                          const engine::Vector3& normal) = 0;

protected:
  ThudraDecalBase() = default;
};

class ThudraDecal : public ThudraDecalBase {
public:
  enum class DecalRotationMode { AlignToNormalRandom = 0, AlignToNormalAndVelocity = 1, AlignToNormalOnly = 2 };
  ENGINE_NESTED_ENUM(DecalRotationMode, AlignToNormalRandom, AlignToNormalAndVelocity, AlignToNormalOnly)

  float DecalDistance() const { return _decalDistance; }
  void SetDecalDistance(float d) { _decalDistance = d; }
  DecalRotationMode RotationMode() const { return _rotationMode; }
  void SetRotationMode(DecalRotationMode mode) { _rotationMode = mode; }
  AlignmentAxis Axis() const { return _axis; }
  void SetAxis(AlignmentAxis axis) { _axis = axis; }
  bool ParentToObject() const { return _parentToObject; }
  void SetParentToObject(bool parent) { _parentToObject = parent; }
  int PoolSize() const override { return _poolSize; }
  void SetPoolSize(int size) override { _poolSize = size; }
  ObjectPoolFallbackMode PoolFallbackMode() const override { return _poolFallbackMode; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode mode) override { _poolFallbackMode = mode; }
  // The manager the decal is registered with, or null.
  ThudraDecalManager* ParentObject() const { return parentObject.Get(); }

  // Places the decal `_decalDistance` off the surface, turned by its mode, and
  // (with `_parentToObject`) under the record's other object, registered with
  // that object's decal manager; otherwise back under the pool.
  void SetupDecal(const DecalInteractionResult& result, const engine::Vector3& point,
                  const engine::Vector3& normal) override;
  // Both leave the decal's manager first.
  void Retrieve(std::int32_t priority) override;
  void MakeAvailable() override;

  template <class V>
  void Fields(V& v) {
    v("_decalDistance", _decalDistance);
    v("_rotationMode", _rotationMode);
    v("_axis", _axis);
    v("_parentToObject", _parentToObject);
    v("_poolSize", _poolSize);
    v("_poolFallbackMode", _poolFallbackMode);
  }

private:
  // A random turn about the decal's own Y (Y axes) or Z (Z axes).
  void rotateRandom();
  void LeaveManager();

  float _decalDistance = 0.01f;
  DecalRotationMode _rotationMode = DecalRotationMode::AlignToNormalRandom;
  AlignmentAxis _axis = AlignmentAxis::ZDown;
  bool _parentToObject = true;
  int _poolSize = 50;
  ObjectPoolFallbackMode _poolFallbackMode = ObjectPoolFallbackMode::Oldest;
  engine::Ref<ThudraDecalManager> parentObject;
};

// Added to an object decals stick to: when the object is destroyed (not when
// the application quits) it returns their decals to the pool.
class ThudraDecalManager : public engine::Component {
public:
  void AddDecal(ThudraDecalBase& decal) { attachedDecals.emplace_back(&decal); }
  // Removes the first occurrence.
  void RemoveDecal(ThudraDecalBase& decal);
  // Every attached decal goes back to its pool; decals already gone are skipped.
  void ReleaseAllDecals();
  const std::vector<engine::Ref<ThudraDecalBase>>& AttachedDecals() const { return attachedDecals; }

protected:
  void OnApplicationQuit() override { suppressDestroyEvent = true; }
  void OnDestroy() override;

private:
  bool suppressDestroyEvent = false;
  std::vector<engine::Ref<ThudraDecalBase>> attachedDecals;
};

// The pool of one decal template. All decal pools form one group. After each
// scene load a pool replaces its decals that were destroyed (with the object
// they stuck to) by new ones at the same index.
class ThudraDecalPool : public ObjectPool<ThudraDecalBase> {
public:
  using Group = ObjectPoolGroup<ThudraDecalPool, ThudraDecalBase>;
  static Group& poolGroup();

  // Makes the template's pool now (with the template's pool settings) instead of on first use.
  static void PreloadPoolForDecal(const engine::TemplateRef<ThudraDecalBase>& t);
  // A decal of the result's template placed at the point (priority 0: a full
  // LowerPriority pool gives none), or null.
  static ThudraDecalBase* CreateDecal(const DecalInteractionResult& result, const engine::Vector3& point,
                                      const engine::Vector3& normal);
  static void ReturnAllDecalsToPools();

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::SceneManager* scenes = nullptr;
  engine::EventToken sceneLoaded;
};

class DecalInteractionResult final : public PlacementResultBase {
public:
  static engine::Event<DecalInteractionResult&>& OnInteractionProcessed();

  engine::TemplateRef<ThudraDecalBase> DecalTemplate;
  Range CreationInterval{0.5f, 0.5f};
  InteractionIntervalType CreationIntervalType = InteractionIntervalType::Distance;

  // The decal placed last, or null.
  ThudraDecalBase* Decal() const { return _decal.Get(); }

  bool IsValid() const override { return static_cast<bool>(DecalTemplate); }
  void Process(IThudraObject* parent) override;
  void KeepAlive(IContinuousInteractionResult& newResult) override;
  // Placed decals stay where they are.
  void Dispose() override;

private:
  engine::Ref<ThudraDecalBase> _decal;
};

class ThudraDecalInteraction : public ThudraPlacementInteractionBase {
public:
  static constexpr std::string_view interactionResultPoolKey = "DecalInteractionResult";

  IInteractionResult* GetInteractionResult(const InteractionData& record) override;
  void Preload() override;

  const engine::TemplateRef<ThudraDecalBase>& DecalObjectTemplate() const { return _decalObjectTemplate; }
  void SetDecalObjectTemplate(const engine::TemplateRef<ThudraDecalBase>& t) { _decalObjectTemplate = t; }
  Range& CreationInterval() { return _creationInterval; }
  InteractionIntervalType CreationIntervalType() const { return _creationIntervalType; }
  void SetCreationIntervalType(InteractionIntervalType type) { _creationIntervalType = type; }
  bool CreateOnHit() const { return _createOnHit; }
  void SetCreateOnHit(bool on) { _createOnHit = on; }
  bool CreateOnSlide() const { return _createOnSlide; }
  void SetCreateOnSlide(bool on) { _createOnSlide = on; }
  bool CreateOnRoll() const { return _createOnRoll; }
  void SetCreateOnRoll(bool on) { _createOnRoll = on; }

  template <class V>
  void Fields(V& v) {
    ThudraPlacementInteractionBase::Fields(v);
    v("_decalObjectTemplate", _decalObjectTemplate);
    v("_creationInterval", _creationInterval);
    v("_creationIntervalType", _creationIntervalType);
    v("_createOnHit", _createOnHit);
    v("_createOnSlide", _createOnSlide);
    v("_createOnRoll", _createOnRoll);
  }

private:
  engine::TemplateRef<ThudraDecalBase> _decalObjectTemplate;
  Range _creationInterval{0.5f, 0.5f};
  InteractionIntervalType _creationIntervalType = InteractionIntervalType::Distance;
  bool _createOnHit = true;
  bool _createOnSlide = false;
  bool _createOnRoll = false;
};

}  // namespace game
