#pragma once
// SingletonComponent<T>: the one T of the loaded scenes. Instance() finds it,
// or, when none exists, logs "<T>is nothing" and makes an object named after T
// with a new T. A T that is not the instance destroys itself (the component,
// not its object) when it wakes. The instance lives with the running engine
// and reads as absent once its component is gone; the base does not make its
// object persist across scene loads.
#include <string>

#include "engine/core/log.h"
#include "engine/core/type_id.h"
#include "engine/runtime/engine_local.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace game {

template <class T>
class SingletonComponent : public engine::Component {
public:
  static T& Instance() {
    engine::Ref<T>& slot = engine::EngineLocal<Slot>().instance;
    if (slot) return *slot;
    engine::World& world = engine::World::Get();
    for (T* found : world.FindObjectsOfType<T>())
      if (!found->IsDestroying()) {
        slot = found;
        return *slot;
      }
    engine::Log::Error("{0}is nothing", engine::TypeName<T>());
    T& made = world.CreateGameObject(std::string(engine::TypeName<T>())).template AddComponent<T>();
    slot = &made;  // also when it was made asleep
    return made;
  }

protected:
  // The first T to wake while there is no instance becomes it.
  void Awake() override {
    engine::Ref<T>& slot = engine::EngineLocal<Slot>().instance;
    if (!slot) slot = static_cast<T*>(this);
    if (slot.Get() != static_cast<T*>(this)) engine::Destroy(*this);
  }

private:
  struct Slot {
    engine::Ref<T> instance;
  };
};

}  // namespace game
