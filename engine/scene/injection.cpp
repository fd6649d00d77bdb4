/*
 * Creates template copies and runs Construct on their components before they awake. Both public
 * overloads lead to one helper, which picks a scene, creates the tree, sets the pose, then injects
 * parents before children. A flag on each component keeps it from being injected twice.
 */
#include "engine/scene/injection.h"

#include "engine/di/container.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {

void ComponentInjection::Inject(di::Container& container, Component& component) {
  if (component.injected_) return;
  // Set before the type lookup and Construct, so a nested request for the same component returns
  // at once.
  component.injected_ = true;
  const TypeRegistry& types = ContentDatabase::Get().Types();
  const TypeInfo* type = types.FindDynamic(typeid(component));
  if (!type) return;
  types.Construct(container, type->fromComponent(&component), *type);
}

void ComponentInjection::InjectAll(di::Container& container, const std::vector<GameObject*>& objects) {
  // Indexing with a fresh size each pass tolerates Construct adding components to this object, and
  // reaches those too.
  for (GameObject* go : objects)
    for (std::size_t i = 0; i < go->Components().size(); ++i) Inject(container, *go->Components()[i]);
}

namespace {
// `position` and `rotation` must be both null or both set, since only `position` is tested.
GameObject& InstantiateInjectedPlaced(di::Container& container, const TemplateHandle& t, Transform* parent,
                                      const Vector3* position, const Quaternion* rotation) {
  if (!t) throw ObjectGoneException("template");
  World& world = World::Get();
  Scene* scene = parent ? &parent->gameObject().GetScene() : nullptr;
  if (!scene && SceneManager::Current()) scene = SceneManager::Current()->StartingScene();
  if (!scene) scene = world.ActiveScene();
  if (!scene) scene = &world.PersistentScene();
  // Must open before the tree is created and outlive InjectAll, so that no component awakes
  // uninjected.
  World::AwakeScope awake(world);
  LoadedObjects loaded = ContentDatabase::Get().CreateFromTemplate(*t.Get(), *scene, parent);
  if (position) loaded.root->transform().SetPositionAndRotation(*position, *rotation);
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{&loaded.root->transform()};
  while (!stack.empty()) {
    Transform* tr = stack.back();
    stack.pop_back();
    tree.push_back(&tr->gameObject());
    // Children are pushed in reverse so the first child is popped first: with children A and B,
    // A's whole subtree precedes B.
    stack.insert(stack.end(), tr->Children().rbegin(), tr->Children().rend());
  }
  ComponentInjection::InjectAll(container, tree);
  return *loaded.root;
}
}  // namespace

GameObject& InstantiateInjected(di::Container& container, const TemplateHandle& t, Transform* parent) {
  return InstantiateInjectedPlaced(container, t, parent, nullptr, nullptr);
}

GameObject& InstantiateInjected(di::Container& container, const TemplateHandle& t, const Vector3& position,
                                const Quaternion& rotation) {
  return InstantiateInjectedPlaced(container, t, nullptr, &position, &rotation);
}

}  // namespace engine
