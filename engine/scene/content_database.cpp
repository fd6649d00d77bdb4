/*
 * Turns JSON content files into assets, templates and scene objects, caching parsed files, assets
 * and templates by path or key. An object list is built in two phases: a Loader first creates all
 * objects and components, then reads the component fields, so that a field may refer to an object
 * listed later. A template included by a list is built by the same code, one level deeper and with
 * a scope of its own for object paths. Cached JSON must stay in place while the database is open,
 * since templates, queued fields and load results point into it. Bad content ends the load with a
 * ContentError that names the file and, where known, the object and member.
 */
#include "engine/scene/content_database.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/scene/content_json.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

ContentDatabase* ContentDatabase::current_ = nullptr;

const std::string& TemplateHandle::Key() const {
  static const std::string none;
  return template_ ? template_->Key() : none;
}

// Databases nest: the newest one becomes current and remembers the one before it, which the
// destructor puts back.
ContentDatabase::ContentDatabase(std::string root, TypeRegistry& types, const ProjectSettings& project)
    : previous_(current_), root_(std::move(root)), types_(types), project_(project) {
  current_ = this;
}

ContentDatabase::~ContentDatabase() {
  // Reverse order of registration. An asset pulled in while another's fields were read was
  // registered after it, and so is destroyed before it.
  for (auto it = assetOrder_.rbegin(); it != assetOrder_.rend(); ++it) {
    OwnedAsset& a = assets_.at(*it);
    ObjectAccess::MarkGone(*a.asset);
    // An asset made through the type registry is destroyed with the pointer its create function
    // returned, which need not equal the Asset pointer. One given to AddAsset has no destroy
    // function and is deleted through its base.
    if (a.destroy) a.destroy(a.instance);
    else delete a.asset;
  }
  if (current_ == this) current_ = previous_;
}

ContentDatabase& ContentDatabase::Get() {
  if (!current_) throw std::logic_error("no content database is open");
  return *current_;
}

bool ContentDatabase::FileExists(const std::string& relativePath) const {
  // A parsed file counts as existing without a look at the disk. Below, the error_code overload
  // turns a file system error into false instead of an exception.
  if (json_.count(relativePath)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(root_) / relativePath, ec);
}

bool ContentDatabase::HasScene(std::string_view scenePath) const { return FileExists(std::string(scenePath) + ".json"); }

// Each document is held by its own pointer, so the returned reference stays valid as more files
// are loaded. A file that fails to open or parse is not cached, and the next call tries it again.
const Json& ContentDatabase::LoadJson(const std::string& relativePath) {
  if (auto it = json_.find(relativePath); it != json_.end()) return *it->second;
  std::ifstream in(std::filesystem::path(root_) / relativePath, std::ios::binary);
  if (!in) throw ContentError(relativePath + ": cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto json = std::make_unique<Json>(ParseContentJson(buffer.str(), relativePath));
  return *json_.emplace(relativePath, std::move(json)).first->second;
}

// Takes over an asset built in code. It must not be null, and its key must be new; an asset
// without a name is named after its key.
Asset& ContentDatabase::AddAsset(std::string key, std::unique_ptr<Asset> asset) {
  if (assets_.count(key)) throw std::logic_error("asset added twice: " + key);
  asset->key_ = key;
  if (asset->Name().empty()) asset->SetName(key);
  Asset* raw = asset.release();
  assets_[key] = {raw, nullptr, nullptr};
  assetOrder_.push_back(key);
  return *raw;
}

Asset& ContentDatabase::LoadAsset(std::string_view keyView) {
  std::string key(keyView);
  // Also finds an asset whose fields are still being read: if A refers to B and B back to A, B
  // gets the unfinished A and the recursion ends.
  if (auto it = assets_.find(key); it != assets_.end()) return *it->second.asset;
  std::string file = "assets/" + key + ".json";
  const Json& json = LoadJson(file);
  if (!json.is_object()) throw ContentError(file + ": expected an object");
  if (!json.contains("type") || !json["type"].is_string()) throw ContentError::At(file, "", "type", "an asset names its type");
  if (const std::string* unknown = UnknownMember(json, {"type", "fields"}))
    throw ContentError::At(file, "", *unknown, "unknown member");
  std::string typeName = json["type"].get<std::string>();
  const TypeInfo* type = types_.Find(typeName);
  if (!type || type->kind != TypeKind::Asset) throw ContentError::At(file, "", "type", "unknown asset type " + typeName);
  if (!type->create) throw ContentError::At(file, "", "type", typeName + " is abstract");
  void* instance = type->create();
  Asset* asset = type->asAsset(instance);
  asset->key_ = key;
  // The name is the part after the last slash: "Audio/Menu" gives "Menu", and "ScenesData",
  // without a slash, stays whole.
  std::string name = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
  asset->SetName(name);
  // Registered before its fields are read, so that assets may refer to each other.
  assets_[key] = {asset, type->destroy, instance};
  assetOrder_.push_back(key);
  try {
    // The scope is null because an asset belongs to no object list in which an object path could
    // be looked up.
    ContentContext context{*this, file, "", nullptr};
    static const Json empty = Json::object();
    const Json& fields = json.contains("fields") ? json["fields"] : empty;
    ContentReader reader(context, fields, "");
    if (type->fields) type->fields(instance, reader);
    reader.CheckAllUsed();
    // A ContentError passes unchanged, as it already carries its own text; other standard
    // exceptions from OnLoaded are wrapped so that the message names the asset file.
    try {
      asset->OnLoaded();
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      throw ContentError(file + ": " + e.what());
    }
  } catch (...) {
    // Assets this one loaded meanwhile stay loaded, later in the order: take out its own key only.
    assets_.erase(key);
    assetOrder_.erase(std::find(assetOrder_.begin(), assetOrder_.end(), key));
    // Marked gone before its memory is released, in the same order as in the destructor.
    ObjectAccess::MarkGone(*asset);
    type->destroy(instance);
    throw;
  }
  return *asset;
}

// A template is only a view of its cached file: nothing is created here, and its entries are
// checked when an instance is made.
Template& ContentDatabase::LoadTemplate(std::string_view keyView) {
  std::string key(keyView);
  if (auto it = templates_.find(key); it != templates_.end()) return *it->second;
  std::string file = "templates/" + key + ".json";
  const Json& json = LoadJson(file);
  // The list must not be empty, because Instance reads its first entry to learn the root's name.
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array() || json["objects"].empty())
    throw ContentError(file + ": a template lists its objects in \"objects\"");
  auto t = std::unique_ptr<Template>(new Template());
  t->key_ = key;
  t->SetName(key);
  t->objects_ = &json["objects"];
  t->file_ = file;
  return *templates_.emplace(key, std::move(t)).first->second;
}

// ------------------------------------------------------------------ loading object lists

// Object references inside a file: scene files see the scene's roots; template
// files see their own instance only, by paths that start with the template root's
// name as the template spells it (the including file may rename the instance).
class ContentDatabase::FileScope final : public ContentScope {
public:
  explicit FileScope(Scene& scene) : scene_(&scene) {}
  explicit FileScope(std::string rootName) : rootName_(std::move(rootName)) {}
  void SetRoot(GameObject* root) { root_ = root; }
  // With root name "Door", the path "Door/Handle" splits at index 4: "Door" must equal the root
  // name, and "Handle" is looked up below the root. "Door" alone has no slash and gives the root
  // itself. Until SetRoot is called, a template scope finds nothing.
  GameObject* FindObject(std::string_view path) const override {
    if (scene_) return scene_->Find(path);
    if (!root_) return nullptr;
    auto slash = path.find('/');
    if (path.substr(0, slash) != rootName_) return nullptr;
    if (slash == std::string_view::npos) return root_;
    Transform* t = root_->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }

private:
  Scene* scene_ = nullptr;
  GameObject* root_ = nullptr;
  std::string rootName_;
};

// Fields of one component waiting for phase two. The JSON and the scope are only pointed to, so
// both must outlive FillFields; the file and object path are copies kept for error messages.
struct ContentDatabase::Pending {
  Component* component;
  const TypeInfo* type;
  const Json* fields;
  std::string file;
  std::string object;
  const FileScope* scope;
};

// Serves one load and is then thrown away. CreateList or Instance must run first, then FillFields,
// then Result.
class ContentDatabase::Loader {
public:
  Loader(ContentDatabase& db, Scene& scene) : db_(db), scene_(scene), world_(World::Get()) {}

  // Phase one: every object and component of the list exists; fields wait.
  GameObject* CreateList(const Json& list, const std::string& file, Transform* parent, FileScope& scope, bool isTemplate, int depth) {
    // The outermost list has depth 0 and each included template adds one. A template that includes
    // itself is therefore built at depths 0 to 16 and stopped at 17.
    if (depth > 16) throw ContentError(file + ": templates nest too deeply (a template includes itself?)");
    GameObject* root = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      // The entry has no usable name yet, so errors identify it by its position, such as "#3".
      if (!entry.is_object()) throw ContentError::At(file, "#" + std::to_string(i), "", "expected an object");
      if (!entry.contains("name") || !entry["name"].is_string())
        throw ContentError::At(file, "#" + std::to_string(i), "name", "an object needs a name");
      std::string name = entry["name"].get<std::string>();
      if (const std::string* unknown = UnknownMember(entry, {"name", "parent", "tag", "layer", "active", "position", "rotation",
                                                            "scale", "components", "template", "overrides"}))
        throw ContentError::At(file, name, *unknown, "unknown member");
      Transform* at = parent;
      // The parent is looked up among the objects that exist now, so it must be listed earlier.
      // Without this member the object goes under the list's own parent, or becomes a scene root
      // when that is null.
      if (entry.contains("parent")) {
        if (!entry["parent"].is_string()) throw ContentError::At(file, name, "parent", "expected an object path");
        std::string p = entry["parent"].get<std::string>();
        GameObject* pg = scope.FindObject(p);
        if (!pg) throw ContentError::At(file, name, "parent", "no object " + p + " listed before it");
        at = &pg->transform();
      } else if (isTemplate && root) {
        throw ContentError::At(file, name, "", "a template has one root; give this object a parent");
      }
      GameObject* go;
      if (entry.contains("template")) {
        if (!entry["template"].is_string()) throw ContentError::At(file, name, "template", "expected a template key");
        std::string key = entry["template"].get<std::string>();
        // Checked before loading, so that the error names the object holding the reference and not
        // just the absent file.
        if (!db_.FileExists("templates/" + key + ".json"))
          throw ContentError::At(file, name, "template", "dangling template reference " + key);
        Template& t = db_.LoadTemplate(key);
        // The nested list records its own objects in created_, so the instance is not added again
        // here. Renaming it does no harm to paths inside the template, which are matched against
        // the name the template's file gives its root.
        go = Instance(t, at, depth + 1);
        go->SetName(name);
      } else {
        go = &world_.CreateGameObject(name, &scene_, at);
        created_.push_back(go);
      }
      // A template's first object is its root: before it, its scope has no objects.
      if (!root) {
        root = go;
        if (isTemplate) scope.SetRoot(go);
      }
      const std::string object = go->Path();
      // For an instance this works on top of what the template set: members the entry leaves out
      // keep the template's values.
      ApplyObject(*go, entry, file, object);
      if (entry.contains("components")) AddComponents(*go, entry["components"], file, object, scope);
      // Done after the entry's own components are added, so an override can address those as well
      // as the template's.
      if (entry.contains("overrides")) {
        if (!entry.contains("template")) throw ContentError::At(file, name, "overrides", "only template instances take overrides");
        Overrides(*go, entry["overrides"], file, scope);
      }
    }
    return root;
  }

  GameObject* Instance(Template& t, Transform* parent, int depth) {
    const Json& list = t.Objects();
    std::string rootName = list[0].contains("name") && list[0]["name"].is_string() ? list[0]["name"].get<std::string>() : "";
    // Scopes are allocated one by one and kept by the loader: queued fields hold their addresses,
    // which must survive the growth of this vector and the end of this call.
    scopes_.push_back(std::make_unique<FileScope>(std::move(rootName)));
    FileScope& scope = *scopes_.back();
    return CreateList(list, t.File(), parent, scope, true, depth);
  }

  // Phase two: fields, in file order (a template's own before the instance's overrides).
  void FillFields() {
    // The same component can occur more than once. If its template sets a field to 2 and an
    // override sets it to 5, the template's entry is read first and the 5 stays.
    for (const Pending& p : pending_) {
      ContentContext context{db_, p.file, p.object, p.scope};
      ContentReader reader(context, *p.fields, "");
      if (p.type->fields) p.type->fields(p.component, reader);
      reader.CheckAllUsed();
    }
  }

  // Moves the component list out, so it can be called only once per loader. The root is null for a
  // scene file, which may have several roots.
  LoadedObjects Result(GameObject* root) {
    LoadedObjects out;
    out.root = root;
    out.objects = created_;
    out.components = std::move(components_);
    return out;
  }

private:
  void ApplyObject(GameObject& go, const Json& entry, const std::string& file, const std::string& object) {
    // Only the pose and object members are read here: the entry's other members are not checked.
    ContentContext context{db_, file, object, nullptr};
    ContentReader reader(context, entry, "");
    // The current values serve as defaults, so a member absent from the entry writes back what the
    // object already had.
    Vector3 position = go.transform().LocalPosition(), scale = go.transform().LocalScale();
    Quaternion rotation = go.transform().LocalRotation();
    bool active = go.ActiveSelf();
    reader("position", position);
    reader("rotation", rotation);
    reader("scale", scale);
    reader("active", active);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalRotation(rotation);
    go.transform().SetLocalScale(scale);
    if (entry.contains("tag")) {
      std::string tag;
      reader("tag", tag);
      if (!db_.Project().IsTag(tag)) throw ContentError::At(file, object, "tag", "unknown tag " + tag);
      go.SetTag(tag);
    }
    if (entry.contains("layer")) {
      const Json& l = entry["layer"];
      // Stays -1 unless a known name or an integer from 0 to 31 is given, so 31 is accepted while
      // 32, or a value of another kind, ends in the error below.
      int layer = -1;
      if (l.is_string()) layer = db_.Project().LayerIndex(l.get<std::string>());
      else if (auto n = JsonInteger(l); n && *n >= 0 && *n <= 31) layer = static_cast<int>(*n);
      if (layer < 0) throw ContentError::At(file, object, "layer", "unknown layer " + l.dump());
      go.SetLayer(layer);
    }
    // Comes last, so that the object already has its pose, tag and layer when its active state
    // changes.
    go.SetActive(active);
  }

  void AddComponents(GameObject& go, const Json& list, const std::string& file, const std::string& object,
                     const FileScope& scope) {
    if (!list.is_array()) throw ContentError::At(file, object, "components", "expected an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      std::string where = "components[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        throw ContentError::At(file, object, where, "a component names its type");
      if (const std::string* unknown = UnknownMember(entry, {"type", "fields", "enabled", "bind"}))
        throw ContentError::At(file, object, where + "." + *unknown, "unknown member");
      std::string typeName = entry["type"].get<std::string>();
      const TypeInfo* type = db_.Types().Find(typeName);
      if (!type || type->kind != TypeKind::Component)
        throw ContentError::At(file, object, where, "unknown component type " + typeName);
      if (!type->create) throw ContentError::At(file, object, where, typeName + " is abstract");
      // The registry creates an untyped instance; asComponent turns it into the Component pointer
      // that the object then owns.
      Component& c = go.AddComponent(std::unique_ptr<Component>(type->asComponent(type->create())));
      if (entry.contains("enabled")) {
        if (!entry["enabled"].is_boolean()) throw ContentError::At(file, object, where + ".enabled", "expected true or false");
        c.SetEnabled(entry["enabled"].get<bool>());
      }
      // Fields are only queued, as objects they name may not exist yet. The enabled flag above
      // needs no other object and is applied at once.
      Queue(c, type, entry, file, object, scope);
      components_.push_back({&c, type, &entry, file, i});
    }
  }

  // Paths here are relative to the instance and leave out its root name: "Handle" means the child
  // that a field inside the template would call "Door/Handle". An empty or absent path means the
  // root.
  void Overrides(GameObject& root, const Json& list, const std::string& file, const FileScope& scope) {
    if (!list.is_array()) throw ContentError::At(file, root.Path(), "overrides", "expected an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& o = list[i];
      std::string where = "overrides[" + std::to_string(i) + "]";
      if (!o.is_object()) throw ContentError::At(file, root.Path(), where, "expected an object");
      GameObject* target = &root;
      if (o.contains("object")) {
        if (!o["object"].is_string()) throw ContentError::At(file, root.Path(), where + ".object", "expected a path");
        std::string p = o["object"].get<std::string>();
        Transform* t = p.empty() ? &root.transform() : root.transform().Find(p);
        if (!t) throw ContentError::At(file, root.Path(), where + ".object", "no object " + p + " in the template");
        target = &t->gameObject();
      }
      if (const std::string* unknown = UnknownMember(o, {"object", "component", "index", "enabled", "fields", "position",
                                                        "rotation", "scale", "active", "tag", "layer"}))
        throw ContentError::At(file, root.Path(), where + "." + *unknown, "unknown member");
      // Pose, tag, layer and active state take effect now, whereas component fields wait in the
      // queue behind those of the template.
      ApplyObject(*target, o, file, target->Path());
      if (!o.contains("component")) {
        if (o.contains("fields") || o.contains("enabled") || o.contains("index"))
          throw ContentError::At(file, target->Path(), where, "name the component to override");
        continue;
      }
      if (!o["component"].is_string()) throw ContentError::At(file, target->Path(), where + ".component", "expected a type name");
      std::string typeName = o["component"].get<std::string>();
      const TypeInfo* type = db_.Types().Find(typeName);
      if (!type) throw ContentError::At(file, target->Path(), where + ".component", "unknown component type " + typeName);
      int index = 0;
      if (o.contains("index")) {
        std::optional<long long> n = JsonInteger(o["index"]);
        // The upper bound keeps the cast to int below from changing the value.
        if (!n || *n < 0 || *n > std::numeric_limits<int>::max())
          throw ContentError::At(file, target->Path(), where + ".index", "expected an index from 0, got " + o["index"].dump());
        index = static_cast<int>(*n);
      }
      Component* found = nullptr;
      for (auto& c : target->Components()) {
        // The index counts down only on a match, since the right side is not evaluated otherwise.
        // With index 1 and components A, B, A, the first A lowers it to 0, B is passed over, and
        // the second A is taken.
        if (Matches(*c, *type) && index-- == 0) {
          found = c.get();
          break;
        }
      }
      if (!found) throw ContentError::At(file, target->Path(), where + ".component", "no " + typeName + " on the object");
      if (o.contains("enabled")) {
        if (!o["enabled"].is_boolean()) throw ContentError::At(file, target->Path(), where + ".enabled", "expected true or false");
        found->SetEnabled(o["enabled"].get<bool>());
      }
      // Queued with the type the component was created as, not the one named in the override. An
      // override may name a base type and still set fields of the derived one.
      if (o.contains("fields")) Queue(*found, typeOf_.at(found), o, file, target->Path(), scope);
    }
  }

  // Only components this loader queued have a known type here; one that came onto the object in
  // another way never matches. A base type matches its derived types too.
  bool Matches(Component& c, const TypeInfo& type) const {
    auto it = typeOf_.find(&c);
    return it != typeOf_.end() && it->second->IsA(type.key);
  }

  void Queue(Component& c, const TypeInfo* type, const Json& entry, const std::string& file, const std::string& object,
             const FileScope& scope) {
    typeOf_[&c] = type;
    // Static because the queue keeps a pointer to it. A component without fields is queued as
    // well, so its field reader still runs, on an empty object.
    static const Json empty = Json::object();
    const Json* fields = entry.contains("fields") ? &entry["fields"] : &empty;
    if (!fields->is_object()) throw ContentError::At(file, object, "fields", "expected an object");
    pending_.push_back({&c, type, fields, file, object, &scope});
  }

  ContentDatabase& db_;
  Scene& scene_;
  World& world_;
  std::vector<GameObject*> created_;
  std::vector<ComponentEntry> components_;
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<FileScope>> scopes_;
  std::unordered_map<Component*, const TypeInfo*> typeOf_;
};

LoadedObjects ContentDatabase::LoadSceneObjects(Scene& scene) { return LoadObjectsFile(scene, scene.Path() + ".json"); }

LoadedObjects ContentDatabase::LoadObjectsFile(Scene& scene, const std::string& file) {
  const Json& json = LoadJson(file);
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
    throw ContentError(file + ": a scene lists its objects in \"objects\"");
  if (const std::string* unknown = UnknownMember(json, {"objects"})) throw ContentError::At(file, "", *unknown, "unknown member");
  Loader loader(*this, scene);
  // This scope lives on the stack, so the fields that point to it must be filled before the
  // function returns.
  FileScope scope(scene);
  loader.CreateList(json["objects"], file, nullptr, scope, false, 0);
  loader.FillFields();
  return loader.Result(nullptr);
}

LoadedObjects ContentDatabase::CreateFromTemplate(Template& t, Scene& scene, Transform* parent) {
  Loader loader(*this, scene);
  GameObject* root = loader.Instance(t, parent, 0);
  loader.FillFields();
  return loader.Result(root);
}

namespace {
// The copy is made asleep, placed when a pose is given, and awakes as the scope ends.
GameObject& InstantiatePlaced(const TemplateHandle& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  // An empty handle is reported like an object that is gone, before anything is created.
  if (!t) throw ObjectGoneException("template");
  World& world = World::Get();
  // The parent's scene comes first, since the copy is placed under it. Without a parent the active
  // scene is used, and the persistent scene if none is active.
  Scene* scene = parent ? &parent->gameObject().GetScene() : world.ActiveScene();
  if (!scene) scene = &world.PersistentScene();
  World::AwakeScope awake(world);
  GameObject& go = *ContentDatabase::Get().CreateFromTemplate(*t.Get(), *scene, parent).root;
  // The two pointers are given together or not at all, so testing the position covers the
  // rotation. The pose replaces the one stored in the template's root.
  if (position) go.transform().SetPositionAndRotation(*position, *rotation);
  return go;
}
}  // namespace

GameObject& Instantiate(const TemplateHandle& t, Transform* parent) { return InstantiatePlaced(t, parent, nullptr, nullptr); }

GameObject& Instantiate(const TemplateHandle& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return InstantiatePlaced(t, parent, &position, &rotation);
}

}  // namespace engine
