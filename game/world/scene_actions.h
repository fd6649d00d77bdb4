#pragma once
// The designers' scene actions and the listeners that run them.
//
// Actions are records filled in content and never changed at run time; each
// answers whether it acted (only a dispose condition reads the answer):
//   ChangeActive: SetActive on each listed IActivatable.
//   ChangeRigidbodyPosition: each body put at its transform's world pose.
//   SetActiveObject: each scene object switched on or off.
//   SwitchAvailable: each interactable made available (on "InteractionView") or
//     unavailable (on "Ignore Raycast").
//   PlayAnimation: the default clip of each legacy animation.
// All of them always act; an entry whose reference is missing or gone is skipped.
//
// Listeners:
//   PlayerTriggerListener: runs `_enter` each time the player's body enters its
//     volume while available.
//   DisposableListener: runs `_events` when the watched one-shot object is used
//     up, while enabled (one already used up when the scene came back runs nothing).
//   VolumeTrigger: counts "RenderController" colliders inside its volume; the
//     enter list runs when the count leaves 0 upwards, the exit list when it
//     comes down from 1. The count is not clamped. A counted collider switched
//     off inside sends no exit, so the count stays raised.
#include <vector>

#include "engine/animation/legacy_animation.h"
#include "engine/di/inject.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/interactable_entity.h"

namespace engine {
class Collider;
}

namespace game {

struct ActivatableData {
  engine::Ref<IActivatable> Activatable;
  bool Active = true;

  void SetTargetActive() const {
    if (IActivatable* activatable = Activatable.Get()) activatable->SetActive(Active);
  }

  template <class V>
  void Fields(V& v) {
    v("Activatable", Activatable);
    v("Active", Active);
  }
};

struct SceneObjectActive {
  engine::Ref<engine::GameObject> SceneObject;
  bool Active = true;

  void SetTargetActive() const {
    if (engine::GameObject* object = SceneObject.Get()) object->SetActive(Active);
  }

  template <class V>
  void Fields(V& v) {
    v("SceneObject", SceneObject);
    v("Active", Active);
  }
};

struct EntityAvailable {
  engine::Ref<InteractableEntity> _entity;
  bool _targetActive = true;

  void SetTargetActive() const;

  template <class V>
  void Fields(V& v) {
    v("_entity", _entity);
    v("_targetActive", _targetActive);
  }
};

struct RigidbodyPosition {
  engine::Ref<engine::Rigidbody> Body;
  engine::Ref<engine::Transform> Position;

  void SetTargetPosition() const;

  template <class V>
  void Fields(V& v) {
    v("Body", Body);
    v("Position", Position);
  }
};

class ChangeActive : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    for (const ActivatableData& entry : _activatables) entry.SetTargetActive();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_activatables", _activatables);
  }

private:
  std::vector<ActivatableData> _activatables;
};

class ChangeRigidbodyPosition : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    for (const RigidbodyPosition& entry : _positions) entry.SetTargetPosition();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_positions", _positions);
  }

private:
  std::vector<RigidbodyPosition> _positions;
};

class SetActiveObject : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    for (const SceneObjectActive& entry : _activatables) entry.SetTargetActive();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_activatables", _activatables);
  }

private:
  std::vector<SceneObjectActive> _activatables;
};

class SwitchAvailable : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    for (const EntityAvailable& entry : _entitys) entry.SetTargetActive();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_entitys", _entitys);
  }

private:
  std::vector<EntityAvailable> _entitys;
};

class PlayAnimation : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    for (const engine::Ref<engine::LegacyAnimation>& animation : _animations)
      if (animation) animation->Play();
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_animations", _animations);
  }

private:
  std::vector<engine::Ref<engine::LegacyAnimation>> _animations;
};

class PlayerTriggerListener : public engine::Component, public IActivatable {
public:
  using Interfaces = engine::di::Interfaces<IActivatable>;

  void SetActive(bool active) override { _isAvailable = active; }
  bool IsAvailable() const { return _isAvailable; }

  template <class V>
  void Fields(V& v) {
    v("_enter", _enter);
    v("_isAvailable", _isAvailable);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _enter;
  bool _isAvailable = true;
};

class DisposableListener : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_disposable", _disposable);
    v("_events", _events);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<IEnvironmentDisposable> _disposable;
  std::vector<engine::InterfaceRef<IEvent>> _events;
  // The object subscribed to, so that the handler leaves the same one.
  engine::Ref<IEnvironmentDisposable> _subscribed;
  engine::EventToken _token;
};

class VolumeTrigger : public engine::Component {
public:
  void IncrementCounter();
  void DecrementCounter();
  int CollisionCount() const { return _collisionCount; }

  template <class V>
  void Fields(V& v) {
    v("_enterEvents", _enterEvents);
    v("_exitEvents", _exitEvents);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _enterEvents;
  std::vector<engine::InterfaceRef<IEvent>> _exitEvents;
  int _collisionCount = 0;
};

}  // namespace game
