#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a
// Transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  Scene& GetScene() const { return *scene_; }
  World& GetWorld() const { return *world_; }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  // Adds a component; on an active object of a started scene it awakes and
  // enables at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ComponentCallbacks::DeclarePhysicsCallbacks(ref);
    Attach(std::move(owned));
    return ref;
  }
  // Adds an already-made component (the content loader makes them by type name).
  Component& AddComponent(std::unique_ptr<Component> component);

  // Finds a component by class or by interface.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& go = t->gameObject();
      if (!includeInactive && !go.ActiveInHierarchy()) continue;
      if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // The T on this object (with checkParents, on this object or the nearest
  // ancestor that has one, active or not); otherwise a T added to this object.
  template <class T>
  T& GetOrAddComponent(bool checkParents = false) {
    T* found = checkParents ? GetComponentInParent<T>(true) : GetComponent<T>();
    return found ? *found : AddComponent<T>();
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The "/"-joined names from the scene root down to this object.
  std::string Path() const;

private:
  friend class World;
  friend class Transform;
  GameObject(World& world, Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Makes this object and its descendants members of `scene`; the caller keeps
  // the scenes' root lists.
  void MoveSubtreeTo(Scene& scene);

  // Calls visit(object) depth first while it returns true.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->Children())
      if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
    return true;
  }

  World* world_;
  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  int worldSlot_ = -1;
  int asleepSlot_ = -1;  // position in the world's list of objects created asleep
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T& Component::GetOrAddComponent(bool checkParents) const {
  return gameObject_->GetOrAddComponent<T>(checkParents);
}

// Calls `call(component)` on every component of `object` and then of `other`
// (when that is another object), enabled or not, that takes `callback`, while
// `live()` holds; `prepare()` runs once, before the first call. The physics
// worlds and particle systems deliver their callbacks through it.
template <class L, class P, class F>
void ForEachCallbackTaker(GameObject& object, GameObject* other, ComponentCallbacks::Physics callback, L&& live,
                          P&& prepare, F&& call) {
  bool prepared = false;
  for (GameObject* go : {&object, other == &object ? nullptr : other}) {
    if (!go) continue;
    const auto& list = go->Components();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!live()) return;
      Component& c = *list[i];
      if (!ComponentCallbacks::Wants(c, callback)) continue;
      if (!prepared) {
        prepare();
        prepared = true;
      }
      call(c);
    }
  }
}

}  // namespace engine
