#pragma once
// The registry of every class that content can name: components, assets and
// polymorphic records. Each class registers once, with its base class:
//
//   types.Component<BoxCollider, Collider>();
//   types.Asset<ScenesData>();
//   types.Record<PlaySound>();
//
// The registry knows how to make an instance, read its fields from content
// (`template <class V> void Fields(V& v)`), call its `Construct` chain base
// first, and cast it to the contracts content may bind it under (the class,
// its registered bases and the interfaces it lists in `using Interfaces = ...`).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/type_id.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace engine {

class ContentReader;
namespace di {
class Container;
}

enum class TypeKind { Component, Asset, Record };

// The argument of a method called by name (serialized events, animation events).
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct TypeMethod {
  std::string name;
  TypeKey owner;  // the registered class that declares it; `call` takes that class's pointer
  std::size_t argumentIndex;  // the MethodArgument alternative it takes (0: none)
  std::function<void(void* instance, const MethodArgument& argument)> call;
};

enum class CastKind { Self, Base, Interface };

struct TypeCast {
  TypeKey target;
  std::string name;
  void* (*cast)(void*);  // from the registered class to the target
  CastKind kind;
};

struct TypeInfo {
  std::string name;
  TypeKey key;
  TypeKind kind;
  const TypeInfo* base = nullptr;           // a registered base class, if any
  void* (*create)() = nullptr;              // null for abstract classes
  void (*destroy)(void*) = nullptr;
  void (*fields)(void*, ContentReader&) = nullptr;
  void (*construct)(void*, di::Container&) = nullptr;  // this class's own Construct only
  Component* (*asComponent)(void*) = nullptr;
  void* (*fromComponent)(Component*) = nullptr;  // the component as the registered class
  Asset* (*asAsset)(void*) = nullptr;
  std::vector<TypeCast> casts;  // self, bases, interfaces
  std::vector<TypeMethod> methods;  // methods content may call by name
  const std::type_info* rtti = nullptr;

  // Casts an instance of this class (as made by `create`) to `target`; null when it is no contract.
  void* CastTo(void* instance, TypeKey target) const;
  const TypeCast* FindCast(std::string_view contractName) const;
  // A method of this class or a registered base; null when none has that name.
  const TypeMethod* FindMethod(std::string_view name) const;
  bool IsA(TypeKey target) const;
};

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...)> {
  using type = C;
};

template <class T>
concept HasFields = requires(T& t, ContentReader& r) { t.Fields(r); };
template <class T>
concept HasConstruct = requires { &T::Construct; };
template <class T>
concept HasInterfaces = requires { typename T::Interfaces; };

// The class that declares the Construct T sees: T itself or one of its bases.
template <class T>
using ConstructOwner = typename MemberClass<decltype(&T::Construct)>::type;
template <class T>
concept DeclaresConstruct = HasConstruct<T> && std::is_same_v<ConstructOwner<T>, T>;

// Whether registering T with base Base keeps every Construct T inherits in the chain: the
// chain runs T's own Construct and those of Base's registered chain, so any other class
// above T that declares one would be skipped. GCC lists a class's direct bases, so there
// every ancestor is checked (also those whose Construct T's own hides); elsewhere only the
// Construct T sees.
template <class D, class Base>
constexpr bool InRegisteredChain() {
  if constexpr (std::is_void_v<Base>)
    return false;
  else
    return std::is_base_of_v<D, Base>;
}
#if defined(__GNUC__) && !defined(__clang__)
template <class... B>
struct BaseList {};
template <class T>
struct DirectBases {
  using type = BaseList<__direct_bases(T)...>;
};
template <class List, class Base>
struct BasesKeepConstructs;
template <class T, class Base>
struct ConstructsKept : BasesKeepConstructs<typename DirectBases<T>::type, Base> {};
template <class Base, class... B>
struct BasesKeepConstructs<BaseList<B...>, Base> {
  static constexpr bool value =
      ((InRegisteredChain<B, Base>() || (!DeclaresConstruct<B> && ConstructsKept<B, Base>::value)) && ...);
};
#else
template <class T, class Base>
constexpr bool VisibleConstructKept() {
  if constexpr (!HasConstruct<T>)
    return true;
  else
    return std::is_same_v<ConstructOwner<T>, T> || InRegisteredChain<ConstructOwner<T>, Base>();
}
template <class T, class Base>
struct ConstructsKept {
  static constexpr bool value = VisibleConstructKept<T, Base>();
};
#endif

template <class L>
struct ListTypes;
template <template <class...> class L, class... I>
struct ListTypes<L<I...>> {
  template <class T>
  static void AddCasts(std::vector<TypeCast>& casts) {
    (casts.push_back({TypeOf<I>(), std::string(TypeName<I>()),
                      [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }, CastKind::Interface}),
     ...);
  }
};
}  // namespace detail

class TypeRegistry {
public:
  template <class T, class Base = engine::Component>
  const TypeInfo& Component(std::string name = std::string(TypeName<T>())) {
    static_assert(std::is_base_of_v<engine::Component, T>, "a component class derives from Component");
    static_assert(std::is_base_of_v<Base, T>);
    TypeInfo info = Make<T, Base>(std::move(name), TypeKind::Component);
    info.asComponent = [](void* p) -> engine::Component* { return static_cast<T*>(p); };
    info.fromComponent = [](engine::Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.create = []() -> void* {
        T* component = new T();
        ComponentCallbacks::DeclarePhysicsCallbacks(*component);
        return component;
      };
    }
    return Add(std::move(info), TypeOf<Base>(), std::is_same_v<Base, engine::Component>);
  }

  template <class T, class Base = engine::Asset>
  const TypeInfo& Asset(std::string name = std::string(TypeName<T>())) {
    static_assert(std::is_base_of_v<engine::Asset, T>, "an asset class derives from Asset");
    static_assert(std::is_base_of_v<Base, T>);
    TypeInfo info = Make<T, Base>(std::move(name), TypeKind::Asset);
    info.asAsset = [](void* p) -> engine::Asset* { return static_cast<T*>(p); };
    return Add(std::move(info), TypeOf<Base>(), std::is_same_v<Base, engine::Asset>);
  }

  // A polymorphic record: content writes it inline as {"$type": "Name", ...}.
  template <class T, class Base = void>
  const TypeInfo& Record(std::string name = std::string(TypeName<T>())) {
    TypeInfo info = Make<T, Base>(std::move(name), TypeKind::Record);
    return Add(std::move(info), std::is_void_v<Base> ? TypeKey{} : TypeOf<Base>(), std::is_void_v<Base>);
  }

  // Makes a method callable by name from content: `types.Method<Door>("Open", &Door::Open)`.
  // The method takes nothing, or one bool, int, float or std::string.
  template <class T>
  void Method(std::string name, void (T::*method)()) {
    AddMethod(TypeOf<T>(),
              {std::move(name), {}, 0, [method](void* p, const MethodArgument&) { (static_cast<T*>(p)->*method)(); }});
  }
  template <class T, class A>
  void Method(std::string name, void (T::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    constexpr std::size_t index = std::is_same_v<Plain, bool>    ? 1
                                  : std::is_same_v<Plain, int>   ? 2
                                  : std::is_same_v<Plain, float> ? 3
                                                                 : 4;
    static_assert(index != 4 || std::is_same_v<Plain, std::string>, "a method by name takes a bool, int, float or string");
    AddMethod(TypeOf<T>(), {std::move(name), {}, index, [method](void* p, const MethodArgument& arg) {
                              (static_cast<T*>(p)->*method)(std::get<index>(arg));
                            }});
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(TypeKey key) const;
  // The registered class of an object's dynamic type.
  const TypeInfo* FindDynamic(const std::type_info& type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

  // Runs the Construct chain of an instance of `type` (base classes first).
  void Construct(di::Container& container, void* instance, const TypeInfo& type) const;

private:
  template <class T, class Base>
  static TypeInfo Make(std::string name, TypeKind kind) {
    static_assert(detail::ConstructsKept<T, Base>::value,
                  "a class between this class and its registered base declares Construct, which the "
                  "injection chain would skip: register that class too and name it as the base");
    TypeInfo info;
    info.name = std::move(name);
    info.key = TypeOf<T>();
    info.kind = kind;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.create = []() -> void* { return new T(); };
      info.destroy = [](void* p) { delete static_cast<T*>(p); };
    }
    if constexpr (detail::HasFields<T>) {
      info.fields = [](void* p, ContentReader& r) { static_cast<T*>(p)->Fields(r); };
    }
    if constexpr (detail::HasConstruct<T>) {
      using Declaring = typename detail::MemberClass<decltype(&T::Construct)>::type;
      if constexpr (std::is_same_v<Declaring, T>) {
        info.construct = [](void* p, di::Container& c) { InjectConstructOf(*static_cast<T*>(p), c); };
      }
    }
    info.casts.push_back({TypeOf<T>(), info.name, [](void* p) { return p; }, CastKind::Self});
    info.rtti = &typeid(T);
    if constexpr (detail::HasInterfaces<T>) detail::ListTypes<typename T::Interfaces>::template AddCasts<T>(info.casts);
    if constexpr (!std::is_void_v<Base>) {
      if constexpr (!std::is_same_v<Base, T>)
        info.casts.push_back({TypeOf<Base>(), std::string(TypeName<Base>()),
                              [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); }, CastKind::Base});
    }
    return info;
  }

  template <class T>
  static void InjectConstructOf(T& object, di::Container& container);

  const TypeInfo& Add(TypeInfo info, TypeKey base, bool baseIsRoot);
  void AddMethod(TypeKey type, TypeMethod method);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<TypeKey, TypeInfo*, TypeKeyHash> byKey_;
  std::unordered_map<std::type_index, TypeInfo*> byRtti_;
};

}  // namespace engine

#include "engine/di/container.h"
// Registering a class instantiates its Fields with the content reader.
#include "engine/scene/content_reader.h"

template <class T>
void engine::TypeRegistry::InjectConstructOf(T& object, di::Container& container) {
  container.InjectMethod(object, &T::Construct);
}
