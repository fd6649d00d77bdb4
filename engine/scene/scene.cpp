/*
 * Answers queries over a scene's root transforms, walking down their children for paths and full
 * listings. The results are plain pointers that own nothing.
 */
#include "engine/scene/scene.h"

#include "engine/di/container.h"
#include "engine/scene/game_object.h"

namespace engine {

Scene::Scene(World& world, std::string path, int buildIndex, int handle)
    : world_(&world), path_(std::move(path)), buildIndex_(buildIndex), handle_(handle) {}

// Defined here, where the container type is complete, as the unique_ptr member needs it to delete.
Scene::~Scene() = default;

// The view points into path_, so it must not outlive the scene.
std::string_view Scene::Name() const {
  std::string_view p = path_;
  auto slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (Transform* root : roots_) {
    // Roots may share a name: when the rest of the path fails under one, the next is tried.
    if (root->gameObject().Name() != rootName) continue;
    if (slash == std::string_view::npos) return &root->gameObject();
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::ObjectsDepthFirst() const {
  std::vector<GameObject*> out;
  // Pushed in reverse, so the first root, and below the first child, is popped first.
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(&t->gameObject());
    stack.insert(stack.end(), t->Children().rbegin(), t->Children().rend());
  }
  return out;
}

}  // namespace engine
