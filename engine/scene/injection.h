#pragma once
// Injection of components from a container: the Construct chain of every
// component of an object tree, and the from-template binding that instantiates
// a template into the scene being started (or the active scene).
#include <functional>

#include "engine/scene/content_database.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace di {
class Container;
}

class ComponentInjection {
public:
  // Calls Construct (base classes first) on every component of `objects` that
  // has not been injected yet, in the given order. Unregistered classes are skipped.
  static void InjectAll(di::Container& container, const std::vector<GameObject*>& objects);
  static void Inject(di::Container& container, Component& component);
  static bool IsInjected(const Component& c) { return c.injected_; }
};

// Instantiates a template, injects every component of the copy, then lets it
// awake (at once when its scene has started, else with the scene's Awake pass).
GameObject& InstantiateInjected(di::Container& container, const TemplateHandle& t, Transform* parent = nullptr);
// The same as a root at a world pose, set before anything is injected or awake.
GameObject& InstantiateInjected(di::Container& container, const TemplateHandle& t, const Vector3& position,
                                const Quaternion& rotation);

// A provider for `Bind<T>().FromMethod(...)`: the template is instantiated into
// the scene being started (or the active scene) and its root's T handed out.
template <class T>
std::function<T*(di::Container&)> FromTemplate(TemplateRef<T> t) {
  return [t](di::Container& container) -> T* {
    GameObject& go = InstantiateInjected(container, t);
    T* c = go.GetComponent<T>();
    if (!c) throw ContentError("template " + t.Key() + " has no " + std::string(TypeName<T>()) + " on its root");
    return c;
  };
}

}  // namespace engine
