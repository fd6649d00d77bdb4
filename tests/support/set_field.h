#pragma once
// Sets a field of a component built in code through its Fields list, as content
// would: SetField(mover, "_speed", 2.0f). Every slot of that name that the value
// can be assigned to takes it.
#include <string_view>
#include <type_traits>

namespace testing_support {

template <class F>
struct FieldWriter {
  std::string_view name;
  F& value;
  template <class V>
  void operator()(std::string_view field, V& slot) {
    if constexpr (std::is_assignable_v<V&, F&>)
      if (field == name) slot = value;
  }
};

template <class T, class F>
void SetField(T& target, std::string_view name, F value) {
  FieldWriter<F> writer{name, value};
  target.Fields(writer);
}

}  // namespace testing_support
