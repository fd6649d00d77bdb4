#pragma once
// ContentReader: the visitor that fills an object's fields from content JSON.
// Classes list their fields once:
//
//   template <class V> void Fields(V& v) { Base::Fields(v); v("_speed", _speed); v("_target", _target); }
//
// An absent member keeps the field's default (std::optional stays empty).
// Every member the class does not read is reported as an unknown field.
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/curve.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/type_id.h"
#include "engine/scene/asset.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/type_registry.h"

namespace engine {

using Json = nlohmann::ordered_json;
class ContentDatabase;

// Where object references of the file being read point: the scene's roots, or
// the objects of one template instance.
class ContentScope {
public:
  virtual ~ContentScope() = default;
  virtual GameObject* FindObject(std::string_view path) const = 0;
};

// The first member of a JSON object whose name is not in `known`; null when all are.
const std::string* UnknownMember(const Json& object, std::initializer_list<std::string_view> known);

// What a reader needs to know about the file it reads.
struct ContentContext {
  ContentDatabase& database;
  std::string file;
  std::string object;                 // path of the object being read, for messages
  const ContentScope* scope = nullptr;  // null where object references are not allowed (assets)
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsOrderedMap : std::false_type {};
template <class K, class V> struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsInterfaceRef : std::false_type {};
template <class T> struct IsInterfaceRef<InterfaceRef<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> concept IsTemplateRef = std::is_base_of_v<TemplateHandle, T>;
// A field type that reads itself: void ReadContent(ContentReader&, const Json&, const std::string& path).
template <class T>
concept HasReadContent = requires(T& t, ContentReader& r, const Json& j, const std::string& p) { t.ReadContent(r, j, p); };
}  // namespace detail

class ContentReader {
public:
  ContentReader(ContentContext& context, const Json& object, std::string fieldPath = {});

  template <class T>
  void operator()(std::string_view name, T& field) {
    const Json* value = Take(name);
    if (!value) return;
    std::string path = Child(name);
    Read(*value, field, path);
  }

  // Reports the first member no field took.
  void CheckAllUsed() const;
  ContentContext& Context() const { return context_; }
  const Json& Object() const { return object_; }

  [[noreturn]] void Fail(const std::string& fieldPath, const std::string& problem) const;

  // ---- reading one value; public so that custom field types can compose them
  template <class T>
  void Read(const Json& v, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) Fail(path, "expected true or false, got " + Describe(v));
      out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      out = static_cast<T>(ReadEnum(v, path, EnumNamesOf<T>(), std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    } else if constexpr (std::is_integral_v<T>) {
      out = static_cast<T>(ReadInteger(v, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
      out = static_cast<T>(ReadNumber(v, path, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) Fail(path, "expected a string, got " + Describe(v));
      out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
      out = ReadVector<Vector2, 2>(v, path, "xy");
    } else if constexpr (std::is_same_v<T, Vector3>) {
      out = ReadVector<Vector3, 3>(v, path, "xyz");
    } else if constexpr (std::is_same_v<T, Vector4>) {
      out = ReadVector<Vector4, 4>(v, path, "xyzw");
    } else if constexpr (std::is_same_v<T, Quaternion>) {
      out = ReadQuaternion(v, path);
    } else if constexpr (std::is_same_v<T, Color>) {
      out = ReadColor(v, path);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
      out = ReadCurve(v, path);
    } else if constexpr (std::is_same_v<T, SceneReference>) {
      out = ReadSceneReference(v, path);
    } else if constexpr (detail::IsOptional<T>::value) {
      typename T::value_type inner{};
      Read(v, inner, path);
      out = std::move(inner);
    } else if constexpr (detail::IsVector<T>::value) {
      if (!v.is_array()) Fail(path, "expected an array, got " + Describe(v));
      out.clear();
      out.resize(v.size());
      for (std::size_t i = 0; i < v.size(); ++i) Read(v[i], out[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (detail::IsOrderedMap<T>::value) {
      ReadMap(v, out, path);
    } else if constexpr (detail::IsRef<T>::value) {
      out = ReadRef<typename std::remove_cvref_t<decltype(*out)>>(v, path);
    } else if constexpr (detail::IsTemplateRef<T>) {
      out = T(ReadTemplate(v, path));
    } else if constexpr (detail::IsInterfaceRef<T>::value) {
      out = ReadInterface<std::remove_cvref_t<decltype(*out)>>(v, path);
    } else if constexpr (detail::IsUniquePtr<T>::value) {
      out.reset(static_cast<typename T::element_type*>(ReadRecord(v, path, TypeOf<typename T::element_type>(), nullptr)));
    } else if constexpr (detail::IsSharedPtr<T>::value) {
      using E = typename T::element_type;
      out = std::shared_ptr<E>(static_cast<E*>(ReadRecord(v, path, TypeOf<E>(), nullptr)));
    } else if constexpr (detail::HasReadContent<T>) {
      out.ReadContent(*this, v, path);
    } else if constexpr (detail::HasFields<T>) {
      if (!v.is_object()) Fail(path, "expected an object, got " + Describe(v));
      ContentReader nested(context_, v, path);
      out.Fields(nested);
      nested.CheckAllUsed();
    } else {
      static_assert(sizeof(T) == 0, "this field type cannot be read from content");
    }
  }

  // The object a {"$ref": "path"} names in the file being read; fails when missing.
  GameObject& ResolveObject(const Json& v, const std::string& path) { return ReadObject(v, path); }
  static std::string Describe(const Json& v);

  // Makes the record named by {"$type": ...} (or the field's own class when
  // absent), reads its fields and returns it cast to `target`.
  void* ReadRecord(const Json& v, const std::string& path, TypeKey target, const TypeInfo** madeType);

private:
  template <class E>
  static std::vector<std::pair<long long, std::string>> EnumNamesOf() {
    std::vector<std::pair<long long, std::string>> out;
    if constexpr (NamedEnum<E>)
      for (const auto& [value, name] : EngineEnumTable(E{}).Entries())
        out.emplace_back(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)), name);
    return out;
  }

  template <class V, int N>
  V ReadVector(const Json& v, const std::string& path, const char* names) {
    V out{};
    if (v.is_array()) {
      if (v.size() != N) Fail(path, "expected " + std::to_string(N) + " numbers, got " + Describe(v));
      for (int i = 0; i < N; ++i) out[i] = ReadFloat(v[static_cast<std::size_t>(i)], path);
    } else if (v.is_object()) {
      // Every member is written: an absent one is a mistake, not a zero.
      ContentReader nested(context_, v, path);
      for (int i = 0; i < N; ++i) {
        std::string name(names + i, 1);
        if (!v.contains(name)) Fail(path, "expected {" + Spelled(names) + "}, got no " + name);
        nested(name, out[i]);
      }
      nested.CheckAllUsed();
    } else {
      Fail(path, "expected a vector, got " + Describe(v));
    }
    return out;
  }

  // "xyz" as "x, y, z".
  static std::string Spelled(std::string_view names);

  template <class K, class V>
  void ReadMap(const Json& v, OrderedMap<K, V>& out, const std::string& path) {
    out.clear();
    if (v.is_object()) {
      for (auto it = v.begin(); it != v.end(); ++it) {
        K key{};
        Read(Json(it.key()), key, path + "." + it.key());
        if (out.contains(key)) Fail(path, "duplicate key " + it.key());
        Read(it.value(), out[key], path + "." + it.key());
      }
    } else if (v.is_array()) {
      for (std::size_t i = 0; i < v.size(); ++i) {
        std::string p = path + "[" + std::to_string(i) + "]";
        const Json& entry = v[i];
        if (!entry.is_object() || !entry.contains("key") || !entry.contains("value"))
          Fail(p, "expected {\"key\": ..., \"value\": ...}");
        if (const std::string* extra = UnknownMember(entry, {"key", "value"})) Fail(p + "." + *extra, "unknown field");
        K key{};
        Read(entry["key"], key, p + ".key");
        if (out.contains(key)) Fail(p, "duplicate key");
        Read(entry["value"], out[key], p + ".value");
      }
    } else {
      Fail(path, "expected a dictionary, got " + Describe(v));
    }
  }

  template <class T>
  Ref<T> ReadRef(const Json& v, const std::string& path) {
    if (v.is_null()) return {};
    if (!v.is_object()) Fail(path, "expected a reference, got " + Describe(v));
    if (v.contains("$asset")) {
      if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
        Fail(path, "expected a reference to an object, got an asset");
      } else {
        Asset& asset = ReadAsset(v, path);
        T* t = dynamic_cast<T*>(&asset);
        if (!t) Fail(path, "asset " + asset.Key() + " is not a " + std::string(TypeName<T>()));
        return Ref<T>(t);
      }
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
      Fail(path, "expected an asset reference {\"$asset\": ...}");
    } else {
      GameObject& go = ReadObject(v, path);
      if constexpr (std::is_same_v<T, GameObject>) {
        return Ref<T>(&go);
      } else {
        T* t = go.GetComponent<T>();
        if (!t) Fail(path, "object '" + go.Path() + "' has no " + std::string(TypeName<T>()));
        return Ref<T>(t);
      }
    }
  }

  template <class I>
  InterfaceRef<I> ReadInterface(const Json& v, const std::string& path) {
    if (v.is_null()) return {};
    if (v.is_object() && (v.contains("$ref") || v.contains("$asset"))) return InterfaceRef<I>(ReadRef<I>(v, path));
    return InterfaceRef<I>(std::unique_ptr<I>(static_cast<I*>(ReadRecord(v, path, TypeOf<I>(), nullptr))));
  }

  const Json* Take(std::string_view name);
  std::string Child(std::string_view name) const;
  // An integer from `min` to `max`: a JSON integer, or a number without fraction.
  long long ReadInteger(const Json& v, const std::string& path, long long min, unsigned long long max) const;
  // A number no larger in size than `max`.
  double ReadNumber(const Json& v, const std::string& path, double max) const;
  float ReadFloat(const Json& v, const std::string& path) const {
    return static_cast<float>(ReadNumber(v, path, std::numeric_limits<float>::max()));
  }
  // A name, a number from `min` to `max`, or an array of flag names.
  long long ReadEnum(const Json& v, const std::string& path, const std::vector<std::pair<long long, std::string>>& names,
                     long long min, unsigned long long max) const;
  Quaternion ReadQuaternion(const Json& v, const std::string& path);
  Color ReadColor(const Json& v, const std::string& path);
  AnimationCurve ReadCurve(const Json& v, const std::string& path);
  SceneReference ReadSceneReference(const Json& v, const std::string& path);
  // The text of a reference {"<key>": "text"}; fails when `v` is not one.
  std::string ReferenceText(const Json& v, const char* key, const std::string& path, const char* form) const;
  GameObject& ReadObject(const Json& v, const std::string& path);
  Asset& ReadAsset(const Json& v, const std::string& path);
  Template* ReadTemplate(const Json& v, const std::string& path);

  ContentContext& context_;
  const Json& object_;
  std::string fieldPath_;
  std::vector<bool> used_;
};

}  // namespace engine
