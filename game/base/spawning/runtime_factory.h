#pragma once
// IRuntimeFactory<T> / DefaultFactory<T>: copies of a template made through a
// dependency-injection container: every component of the copy is injected
// before it awakes, and the copy's T is handed back. A copy is a root at a
// world pose, or a child of a parent transform.
#include <string>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/injection.h"

namespace engine::di {
class Container;
}

namespace game {

template <class T>
class IRuntimeFactory {
public:
  virtual ~IRuntimeFactory() = default;
  // The copy's T; both throw when the template's root has none.
  virtual T* Create(const engine::TemplateHandle& t, const engine::Vector3& position,
                    const engine::Quaternion& rotation) = 0;
  virtual T* Create(const engine::TemplateHandle& t, engine::Transform& parent) = 0;
};

template <class T>
class DefaultFactory : public IRuntimeFactory<T> {
public:
  using Inject = engine::di::Ctor<engine::di::Container&>;
  explicit DefaultFactory(engine::di::Container& container) : _container(container) {}

  T* Create(const engine::TemplateHandle& t, const engine::Vector3& position,
            const engine::Quaternion& rotation) override {
    return Of(engine::InstantiateInjected(_container, t, position, rotation), t);
  }
  T* Create(const engine::TemplateHandle& t, engine::Transform& parent) override {
    return Of(engine::InstantiateInjected(_container, t, &parent), t);
  }

private:
  static T* Of(engine::GameObject& go, const engine::TemplateHandle& t) {
    if (T* component = go.GetComponent<T>()) return component;
    throw engine::ContentError("template " + t.Key() + " has no " + std::string(engine::TypeName<T>()));
  }

  engine::di::Container& _container;
};

}  // namespace game
