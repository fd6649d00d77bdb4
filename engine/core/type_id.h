#pragma once
// Type identity without RTTI lookups: one address per type, plus a readable name.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class TypeKey {
public:
  constexpr TypeKey() = default;
  constexpr bool operator==(const TypeKey&) const = default;
  constexpr explicit operator bool() const { return id_ != nullptr; }
  std::uintptr_t Hash() const { return reinterpret_cast<std::uintptr_t>(id_); }
  std::string_view Name() const { return name_ ? name_() : std::string_view{"<none>"}; }

  template <class T>
  friend TypeKey TypeOf();

private:
  constexpr TypeKey(const void* id, std::string_view (*name)()) : id_(id), name_(name) {}
  const void* id_ = nullptr;
  std::string_view (*name_)() = nullptr;
};

namespace detail {
template <class T>
struct TypeTag {
  static constexpr char id = 0;
};

// The compiler's spelling of T, namespaces removed from the outermost name.
template <class T>
constexpr std::string_view RawTypeName() {
  std::string_view s = __PRETTY_FUNCTION__;
  auto start = s.find("T = ") + 4;
  auto end = s.find_first_of(";]", start);
  return s.substr(start, end - start);
}
std::string_view ShortTypeName(std::string_view raw);
}  // namespace detail

// The name of T as the game names it: "SceneStatesSerializer<DisposableState>".
template <class T>
std::string_view TypeName() {
  static const std::string name{detail::ShortTypeName(detail::RawTypeName<T>())};
  return name;
}

template <class T>
TypeKey TypeOf() {
  using U = std::remove_cvref_t<T>;
  return TypeKey(&detail::TypeTag<U>::id, &TypeName<U>);
}

// The full name of an object's dynamic type ("game::GameState"), for log texts.
std::string DynamicTypeName(const std::type_info& type);

struct TypeKeyHash {
  std::size_t operator()(const TypeKey& k) const { return static_cast<std::size_t>(k.Hash()); }
};

}  // namespace engine
