#pragma once
// Triggers: the components that turn engine contacts into interaction records.
// Every entry point first admits the call (the trigger is enabled, and unless it
// is high-priority the manager's per-step limit is not passed; each admitted
// call counts once, whatever it then produces), then builds records from the
// contacts by the contact mode, optionally split by the other side's material
// composition, and hands each record with its target (the own side's physics
// object) to the manager. The game's collision trigger also reports every
// admitted collision as a noise to the antagonist's hearing, and takes the tags
// of surfaces tagged "CustomSurface" from the game's surface table.
#include <cstdint>
#include <optional>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/physics/physics_types.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/hearing.h"
#include "game/collision/custom_surface_tags.h"
#include "game/collision/interaction_data.h"
#include "game/collision/thudra_objects.h"

namespace game {

enum class ThudraTriggerContactMode { Single = 0, SingleAverage = 1, Multiple = 2 };
ENGINE_ENUM(ThudraTriggerContactMode, Single, SingleAverage, Multiple)

class ThudraTriggerBase : public engine::Component {
public:
  // Raised with a copy of each built record and its target, before the manager sees it.
  engine::Event<InteractionData, IThudraObject*> OnTriggered;

  // The trigger's own switch (`_enabled`), not the component's: a trigger that is
  // off ignores every call.
  bool TriggerEnabled() const { return _enabled; }
  void SetTriggerEnabled(bool enabled) { _enabled = enabled; }
  ThudraObjectBase* MainTarget() const { return _target.Get(); }
  void SetMainTarget(ThudraObjectBase* target) {
    _target = target;
    hasMainTarget = target != nullptr;
  }
  bool UseMaterialComposition() const { return _useMaterialComposition; }
  void SetUseMaterialComposition(bool use) { _useMaterialComposition = use; }
  ThudraTriggerContactMode ContactMode() const { return _contactMode; }
  void SetContactMode(ThudraTriggerContactMode mode) { _contactMode = mode; }
  bool HighPriority() const { return _highPriority; }
  void SetHighPriority(bool high) { _highPriority = high; }

  // The instance id of a 3D or else a 2D collider's shared physic material; 0 when none.
  static std::int32_t getPhysicsMaterialID(const engine::Component* collider);

  template <class V>
  void Fields(V& v) {
    v("_enabled", _enabled);
    v("_target", _target);
    v("_useMaterialComposition", _useMaterialComposition);
    v("_contactMode", _contactMode);
    v("_highPriority", _highPriority);
  }

protected:
  ThudraTriggerBase() = default;
  void Awake() override { hasMainTarget = _target.IsSet(); }

  // Admission before the trigger's own late tests: enabled, and the limit not passed
  // (high-priority triggers skip the limit).
  bool PassesLimit() const;
  // Counts an admitted call.
  static void CountCall();
  // PassesLimit, then CountCall.
  bool Admit();

  // MainTarget when set, else the first physics object on the object or its parents.
  IThudraObject* getThudraObject(engine::GameObject* object) const;
  void processCollision(const IThudraCollisionWrapper& collision);
  void processCollisionContact(const ThudraContactPoint& contact);
  // The other side's tags: its material's at the point, else the physic material's
  // mapped material's, else none.
  std::optional<ThudraTagMask> getOtherObjectTagMask(IThudraObject* other, const engine::Vector3& point,
                                                     std::int32_t otherPhysicsMaterialId, bool otherExists) const;
  virtual void buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact,
                                    const VelocityData& own, const VelocityData& other,
                                    const std::optional<ThudraTagMask>& tagMask, float compositionValue);
  void invokeTriggeredEvent(const InteractionData& record, IThudraObject& target);

  // A collision whose other side is tagged "CustomSurface" goes to GetCustomSurface
  // with the surface table's tags under contact 0 and the physics object of contact
  // 0's own collider (skipped, with an error naming the trigger, without a table or
  // a target; silently without contacts); any other is processed by contact mode.
  void processCollisionOrCustomSurface(const engine::Collision& collision, ICustomSurfaceTags* surfaceManager);
  virtual void GetCustomSurface(IThudraObject& target, const ThudraContactPoint& contact0, const ThudraTagMask& tags);
  // A record with the contact's point, normal and objects and no priority override.
  static InteractionData Record(std::int32_t type, const engine::Vector3& velocity, const ThudraContactPoint& contact,
                                const std::optional<ThudraTagMask>& tagMask, float compositionValue);
  // Whether the object the collision's other side moves with (the body's object,
  // else the collider's) is tagged "CustomSurface".
  static bool HitsCustomSurface(const engine::Collision& collision);
  // The low-speed gate: a slow own body (0.1 m/s or less) against a collider
  // without physic material makes no record.
  static bool BelowLowSpeedGate(const ThudraContactPoint& contact, const VelocityData& own);
  // The simple triggers' record: MainTarget's velocity at the trigger's position
  // (nothing without a MainTarget).
  void processSimpleCollision();

private:
  bool _enabled = true;
  engine::Ref<ThudraObjectBase> _target;
  bool _useMaterialComposition = false;
  ThudraTriggerContactMode _contactMode = ThudraTriggerContactMode::Single;
  bool _highPriority = false;
  bool hasMainTarget = false;
};

// Collision records: own point velocity minus the other side's, dropped for a
// slow own body against a collider without physic material.
class ThudraCollisionTriggerBase : public ThudraTriggerBase {
protected:
  void buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact, const VelocityData& own,
                            const VelocityData& other, const std::optional<ThudraTagMask>& tagMask,
                            float compositionValue) override;
};

class ThudraCollisionTrigger3D : public ThudraCollisionTriggerBase {
public:
  ICustomSurfaceTags* GetSurfaceManager() const { return _surfaceManager.Get(); }
  void SetSurfaceManager(ICustomSurfaceTags* table);
  IHearableSound* HearableSound() const { return _hearableSound.Get(); }
  void SetHearableSound(IHearableSound* sound);

  template <class V>
  void Fields(V& v) {
    ThudraCollisionTriggerBase::Fields(v);
    v("_surfaceManager", _surfaceManager);
    v("_hearableSound", _hearableSound);
  }

protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

  // One record from contact 0 with the surface table's tags and the own linear velocity alone.
  void GetCustomSurface(IThudraObject& target, const ThudraContactPoint& contact0, const ThudraTagMask& tags) override;

private:
  engine::Ref<ICustomSurfaceTags> _surfaceManager;
  engine::Ref<IHearableSound> _hearableSound;
};

// A collision trigger that ignores collisions for `cooldown` seconds of game time
// after the last one it admitted (and in the first `cooldown` seconds of the run).
class ThudraCollisionTriggerWithCooldownBase : public ThudraCollisionTriggerBase {
public:
  float Cooldown() const { return cooldown; }
  void SetCooldown(float seconds) { cooldown = seconds; }

  template <class V>
  void Fields(V& v) {
    ThudraCollisionTriggerBase::Fields(v);
    v("cooldown", cooldown);
  }

protected:
  ThudraCollisionTriggerWithCooldownBase() = default;
  // Enabled, `cooldown` seconds of game time since the last admitted call, the
  // limit; an admitted call restarts the cooldown, also when it makes nothing.
  bool AdmitAfterCooldown();

private:
  float cooldown = 0;
  float lastCollisionTime = 0;
};

class ThudraCollisionTriggerWithCooldown3D : public ThudraCollisionTriggerWithCooldownBase {
protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// The 2D twin: no noise and no "CustomSurface" path.
class ThudraCollisionTrigger2D : public ThudraCollisionTriggerBase {
protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class ThudraCollisionTriggerWithCooldown2D : public ThudraCollisionTriggerWithCooldownBase {
protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// One record from MainTarget at the trigger's position, whatever the collision holds.
class ThudraSimpleCollisionTrigger3D : public ThudraTriggerBase {
protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class ThudraSimpleCollisionTrigger2D : public ThudraTriggerBase {
protected:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// Trigger-volume entries: another trigger volume with a physic material makes one
// collision record at the trigger's position, and a noise.
class ThudraTriggerEnter3D : public ThudraCollisionTriggerBase {
public:
  IHearableSound* HearableSound() const { return _hearableSound.Get(); }
  void SetHearableSound(IHearableSound* sound);

  template <class V>
  void Fields(V& v) {
    ThudraCollisionTriggerBase::Fields(v);
    v("_hearableSound", _hearableSound);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  engine::Ref<IHearableSound> _hearableSound;
};

// Overlaps of 2D colliders where one is a trigger: one collision record at the
// trigger's position, whether the other is a trigger or not; without a physics
// material on the other collider the low-speed gate applies. No noise.
class ThudraTriggerEnter2D : public ThudraCollisionTriggerBase {
protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A contact synthesised at a trigger's own position against another collider.
ThudraContactPoint TriggerVolumeContact(engine::Component& trigger, engine::Collider& other);
ThudraContactPoint TriggerVolumeContact(engine::Component& trigger, engine::Collider2D& other);

}  // namespace game
