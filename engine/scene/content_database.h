#pragma once
// ContentDatabase: the content folder. It parses and caches JSON files, loads
// data assets ("assets/<key>.json") and object templates ("templates/<key>.json"),
// and creates the objects of scene files and templates.
//
// Object list format (scenes and templates):
//   {"objects": [
//     {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas", "fields": {...}}]},
//     {"name": "NewGame", "parent": "Canvas", "active": true, "position": [0, 1, 0], "rotation": [0, 90, 0],
//      "components": [{"type": "Button", "enabled": true, "bind": ["self"], "fields": {...}}]},
//     {"name": "Player", "template": "Characters/Player",
//      "overrides": [{"object": "Camera", "component": "Camera", "fields": {...}}, {"object": "Body", "active": false}]}
//   ]}
// An asset file: {"type": "ScenesData", "fields": {...}}.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/content_reader.h"
#include "engine/scene/project_settings.h"

namespace engine {

class Scene;
class World;

class Template final : public Asset {
public:
  const Json& Objects() const { return *objects_; }
  const std::string& File() const { return file_; }

private:
  friend class ContentDatabase;
  const Json* objects_ = nullptr;
  std::string file_;
};

struct ComponentEntry {
  Component* component;
  const TypeInfo* type;
  const Json* entry;  // the component's entry in its file ("bind" lives there)
  std::string file;
  std::size_t index;  // the entry's place in its object's "components"
};

struct LoadedObjects {
  GameObject* root = nullptr;            // templates: the instance root
  std::vector<GameObject*> objects;      // created objects, in creation order
  std::vector<ComponentEntry> components;  // created components, in file order
};

class ContentDatabase {
public:
  ContentDatabase(std::string root, TypeRegistry& types, const ProjectSettings& project);
  ~ContentDatabase();
  ContentDatabase(const ContentDatabase&) = delete;
  ContentDatabase& operator=(const ContentDatabase&) = delete;

  // The database of the running engine; throws when there is none.
  static ContentDatabase& Get();
  static ContentDatabase* Current() { return current_; }

  const std::string& Root() const { return root_; }
  TypeRegistry& Types() const { return types_; }
  const ProjectSettings& Project() const { return project_; }

  // A parsed file, relative to the content root; cached. Throws ContentError.
  const Json& LoadJson(const std::string& relativePath);
  // Drops the cached parse of a scene file so that the next load reads it again.
  // Templates and assets keep theirs: live objects refer to them.
  void ForgetSceneFile(std::string_view scenePath) { json_.erase(std::string(scenePath) + ".json"); }
  bool FileExists(const std::string& relativePath) const;
  bool HasScene(std::string_view scenePath) const;

  Asset& LoadAsset(std::string_view key);
  template <class T>
  T& LoadAsset(std::string_view key) {
    Asset& a = LoadAsset(key);
    if (auto* t = dynamic_cast<T*>(&a)) return *t;
    throw ContentError("assets/" + std::string(key) + ".json: the asset is not a " + std::string(TypeName<T>()));
  }
  // Registers an asset made in code under a key (tests, generated content).
  Asset& AddAsset(std::string key, std::unique_ptr<Asset> asset);
  Template& LoadTemplate(std::string_view key);

  // Creates the objects of the scene's file as roots of `scene`, fields filled.
  // They stay asleep: the scene start awakes them.
  LoadedObjects LoadSceneObjects(Scene& scene);
  // Creates the objects of any object-list file (relative to the root) as roots of `scene`.
  LoadedObjects LoadObjectsFile(Scene& scene, const std::string& file);
  // Creates a copy of a template under `parent` (or as a root of `scene`),
  // fields filled. The caller decides when it awakes (World::AwakeScope).
  LoadedObjects CreateFromTemplate(Template& t, Scene& scene, Transform* parent);

private:
  struct Pending;
  class FileScope;
  class Loader;

  static ContentDatabase* current_;
  ContentDatabase* previous_;
  std::string root_;
  TypeRegistry& types_;
  const ProjectSettings& project_;
  std::unordered_map<std::string, std::unique_ptr<Json>> json_;
  struct OwnedAsset {
    Asset* asset;
    void (*destroy)(void*);
    void* instance;
  };
  std::unordered_map<std::string, OwnedAsset> assets_;
  std::vector<std::string> assetOrder_;
  std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
};

// Plain instantiation: the copy awakes at once (after its fields are filled).
GameObject& Instantiate(const TemplateHandle& t, Transform* parent = nullptr);
GameObject& Instantiate(const TemplateHandle& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T& Instantiate(const TemplateRef<T>& t, Transform* parent = nullptr) {
  GameObject& go = Instantiate(static_cast<const TemplateHandle&>(t), parent);
  if (T* c = go.GetComponent<T>()) return *c;
  throw ContentError("template " + t.Key() + " has no " + std::string(TypeName<T>()) + " on its root");
}

}  // namespace engine
