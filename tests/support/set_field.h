#pragma once
// Sets a field of a component built in code through its Fields list, as content
// would: SetField(mover, "_speed", 2.0f). Every slot of that name that the value
// can be assigned to takes it (the value is moved: one slot of a name).
#include <string_view>
#include <type_traits>
#include <utility>

namespace testing_support {

template <class F>
struct FieldWriter {
  std::string_view name;
  F& value;
  template <class V>
  void operator()(std::string_view field, V& slot) {
    // Moved, so that move-only values (owned records) go in too.
    if constexpr (std::is_assignable_v<V&, F&&>)
      if (field == name) slot = std::move(value);
  }
};

template <class T, class F>
void SetField(T& target, std::string_view name, F value) {
  FieldWriter<F> writer{name, value};
  target.Fields(writer);
}

}  // namespace testing_support
