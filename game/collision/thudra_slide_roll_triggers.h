#pragma once
// Slide and roll triggers: each physics step of a lasting contact becomes a
// slide record (the relative velocity) and a roll record (the own tangential
// velocity, fading out as the relative speed grows to 10). They go to the
// manager's continuous processing, which keeps a result alive while the records
// keep coming. The lasting-collision trigger takes the tags of surfaces tagged
// "CustomSurface" from the game's surface table; the trigger-volume stay trigger
// makes slides only.
#include "engine/core/enum_names.h"
#include "game/collision/thudra_triggers.h"

namespace game {

enum class SlideMode { Normal = 0, None = 1 };
ENGINE_ENUM(SlideMode, Normal, None)
enum class RollMode { Normal = 0, None = 1 };
ENGINE_ENUM(RollMode, Normal, None)

class ThudraSlideAndRollTriggerBase : public ThudraTriggerBase {
public:
  game::SlideMode SlideMode() const { return _slideMode; }
  void SetSlideMode(game::SlideMode mode) { _slideMode = mode; }
  game::RollMode RollMode() const { return _rollMode; }
  void SetRollMode(game::RollMode mode) { _rollMode = mode; }

  template <class V>
  void Fields(V& v) {
    ThudraTriggerBase::Fields(v);
    v("_slideMode", _slideMode);
    v("_rollMode", _rollMode);
  }

protected:
  void buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact, const VelocityData& own,
                            const VelocityData& other, const std::optional<ThudraTagMask>& tagMask,
                            float compositionValue) override;
  // The slide record (unless slides are off) with `slideVelocity`, then the roll
  // record (unless rolls are off) with `tangential` × (1 − clamp01(0.1 × speed)).
  void deliverSlideAndRoll(IThudraObject& target, const ThudraContactPoint& contact,
                           const engine::Vector3& slideVelocity, float speed, const engine::Vector3& tangential,
                           const std::optional<ThudraTagMask>& tagMask, float compositionValue);

private:
  void deliver(IThudraObject& target, const InteractionData& record);

protected:
  // A stay trigger makes slides only, whatever the editor set: then one slide record from the contact.
  void processStayContact(const ThudraContactPoint& contact, PhysicsType type);

  game::SlideMode _slideMode = game::SlideMode::Normal;
  game::RollMode _rollMode = game::RollMode::Normal;
};

class ThudraSlideAndRollTrigger3D : public ThudraSlideAndRollTriggerBase {
public:
  ICustomSurfaceTags* GetSurfaceManager() const { return _surfaceManager.Get(); }
  void SetSurfaceManager(ICustomSurfaceTags* table);

  template <class V>
  void Fields(V& v) {
    ThudraSlideAndRollTriggerBase::Fields(v);
    v("_surfaceManager", _surfaceManager);
  }

protected:
  void OnCollisionStay(const engine::Collision& collision) override;
  // Both records from contact 0 with the surface table's tags and the own velocities alone.
  void GetCustomSurface(IThudraObject& target, const ThudraContactPoint& contact0, const ThudraTagMask& tags) override;

private:

  engine::Ref<ICustomSurfaceTags> _surfaceManager;
};

// While overlapping another trigger volume: one slide record a step at the trigger's position.
class ThudraTriggerStay3D : public ThudraSlideAndRollTriggerBase {
protected:
  void OnTriggerStay(engine::Collider& other) override;
};

// The 2D twin of the lasting-collision trigger: no "CustomSurface" path.
class ThudraSlideAndRollTrigger2D : public ThudraSlideAndRollTriggerBase {
protected:
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

// While a 2D overlap with a trigger lasts (the other collider may be solid): one
// slide record a step at the trigger's position.
class ThudraTriggerStay2D : public ThudraSlideAndRollTriggerBase {
protected:
  void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace game
