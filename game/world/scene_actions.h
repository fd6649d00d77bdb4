#pragma once
// Scene actions and listeners of the world used by the player's content.
// Stand-ins until the scene actions are built: SetActiveObject and
// PlayerTriggerListener only.
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"

namespace game {

// Something a scene action switches on and off.
class IActivatable {
public:
  virtual ~IActivatable() = default;
  virtual void SetActive(bool active) = 0;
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

// Activates or deactivates each listed scene object; always acts.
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

// Runs its actions every time the player's body enters its trigger volume while
// it is available.
class PlayerTriggerListener : public engine::Component, public IActivatable {
public:
  using Interfaces = engine::di::Interfaces<IActivatable>;

  void SetActive(bool active) override { _isAvailable = active; }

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

}  // namespace game
