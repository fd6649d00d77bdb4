#pragma once
// Scene: a loaded set of root objects with an optional DI container.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;
namespace di {
class Container;
}

class Scene {
public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The canonical scene path, the text that saved files and scene changes use.
  const std::string& Path() const { return path_; }
  // The last segment of the path.
  std::string_view Name() const;
  int BuildIndex() const { return buildIndex_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  // True once the scene's objects may awake (its start reached the Awake pass).
  bool IsStarted() const { return started_; }

  std::vector<GameObject*> RootObjects() const;
  // An object by "/"-joined names from a root down; null when missing.
  GameObject* Find(std::string_view path) const;
  // Every object of the scene in file order, depth first.
  std::vector<GameObject*> ObjectsDepthFirst() const;

  // The scene's container, or null for a scene without a context.
  di::Container* Container() const { return container_.get(); }

private:
  friend class World;
  friend class SceneManager;
  friend class Transform;
  Scene(World& world, std::string path, int buildIndex, int handle);

  World* world_;
  std::string path_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  bool started_ = false;
  std::vector<Transform*> roots_;
  std::unique_ptr<di::Container> container_;
};

}  // namespace engine
