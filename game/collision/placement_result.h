#pragma once
// What decal and particle results share: a result is made for a record whose
// intensity reaches the asset's minimum, whose key the manager can hold and
// whose type the asset places on; it is alive while a record of its key
// refreshes it in each physics step, and places again at its interval.
#include <cstdint>
#include <string_view>

#include "game/collision/alignment.h"
#include "game/collision/interaction_data.h"
#include "game/collision/interaction_results.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_material.h"

namespace game {

class IThudraObject;

class PlacementResultBase : public IContinuousInteractionResult, public IPoolable {
public:
  InteractionData OriginalData;

  std::int64_t Key() const override { return _key; }
  void SetKey(std::int64_t key) override { _key = key; }
  bool IsAlive() override { return alive; }
  // Not refreshed before the next step: the manager retires it then.
  void StepUpdate() override { alive = false; }
  const PlacementInterval& Interval() const { return interval; }

  void Retrieve() override { isAvailable = false; }
  void MakeAvailable() override { isAvailable = true; }
  bool IsAvailable() const override { return isAvailable; }

protected:
  bool IsCollision() const { return OriginalData.InteractionType == InteractionData::InteractionTypeCollision; }

  std::int64_t _key = 0;
  bool alive = false;
  PlacementInterval interval;
  IThudraObject* parent = nullptr;
  bool isAvailable = true;
};

// Whether an asset with the three flags (collisions, slides, rolls) places for
// the record's type; no other type places.
inline bool ShouldPlace(std::int32_t interactionType, bool onHit, bool onSlide, bool onRoll) {
  switch (interactionType) {
    case InteractionData::InteractionTypeCollision: return onHit;
    case InteractionData::InteractionTypeSlide: return onSlide;
    case InteractionData::InteractionTypeRoll: return onRoll;
    default: return false;
  }
}

// An interaction asset that places pooled objects (decals, particle bursts):
// intensities below `_minimumVelocity` (with the normal's influence
// `_collisionNormalInfluence`) place nothing.
class ThudraPlacementInteractionBase : public ThudraInteractionBase {
public:
  float MinimumVelocity() const { return _minimumVelocity; }
  void SetMinimumVelocity(float v) { _minimumVelocity = v; }
  float CollisionNormalInfluence() const { return _collisionNormalInfluence; }
  void SetCollisionNormalInfluence(float influence) { _collisionNormalInfluence = influence; }

  template <class V>
  void Fields(V& v) {
    v("_minimumVelocity", _minimumVelocity);
    v("_collisionNormalInfluence", _collisionNormalInfluence);
  }

protected:
  ThudraPlacementInteractionBase() = default;
  // The steps before a result is filled: the intensity reaches the minimum, the
  // key is valid and the record's type `places`; then a result from the pool
  // under `poolKey`, with the key and the record.
  template <class R>
  R* TakeResult(const InteractionData& record, bool places, std::string_view poolKey) const {
    if (ThudraInteractionUtilities::GetCollisionIntensity(record, _collisionNormalInfluence) < _minimumVelocity)
      return nullptr;
    std::int64_t key = 0;
    if (!ThudraInteractionUtilities::GetKeyAndValidate(record, *this, key) || !places) return nullptr;
    R* result = nullptr;
    if (!ThudraManagerInstance::TryGetInteractionResultFromPool(poolKey, result)) return nullptr;
    result->SetKey(key);
    result->OriginalData = record;
    return result;
  }

private:
  float _minimumVelocity = 2;
  float _collisionNormalInfluence = 1;
};

}  // namespace game
