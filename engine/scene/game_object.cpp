/*
 * Builds game objects and keeps their components, layer, active flag and scene membership. The
 * constructor places the Transform in the component list itself, while later components go through
 * Attach, which links them to the object before telling the world. Subtree moves and path building
 * both walk the Transform hierarchy.
 */
#include "engine/scene/game_object.h"

#include <stdexcept>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : Object(std::move(name)), world_(&world), scene_(&scene) {
  auto t = std::unique_ptr<Transform>(new Transform());
  ComponentCallbacks::DeclarePhysicsCallbacks(*t);
  transform_ = t.get();
  t->SetName(Name());
  t->gameObject_ = this;
  // Added directly because Attach rejects a Transform; the world gets no ComponentAdded call for
  // it.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be in 0..31");
  layer_ = layer;
  Transform::Touch();
}

void GameObject::SetActive(bool active) {
  // Setting the same value again must not notify the world.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  if (dynamic_cast<Transform*>(component.get())) throw std::invalid_argument("a game object has exactly one Transform");
  component->gameObject_ = this;
  if (component->Name().empty()) component->SetName(Name());
  if (ComponentCallbacks::WantsPhysics(*component)) ComponentCallbacks::PhysicsListenerAdded();
  components_.push_back(std::move(component));
  // The argument has been moved from by now, so the stored component is reached through the list's
  // end.
  world_->ComponentAdded(*components_.back());
}

void GameObject::MoveSubtreeTo(Scene& scene) {
  std::vector<Transform*> stack{transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = &scene;
    stack.insert(stack.end(), t->Children().begin(), t->Children().end());
  }
}

// Prepends one ancestor name per step: Door under Barn under Farm becomes "Barn/Door", then
// "Farm/Barn/Door".
std::string GameObject::Path() const {
  std::string path = Name();
  for (const Transform* t = transform_->Parent(); t; t = t->Parent()) path = t->gameObject().Name() + "/" + path;
  return path;
}

}  // namespace engine
