#pragma once
// The root record of every save file: the payload under the one member "Data".
#include <utility>

namespace game {

template <class T>
struct Wrapper {
  T Data{};

  Wrapper() = default;
  explicit Wrapper(T data) : Data(std::move(data)) {}

  template <class V>
  void Fields(V& v) {
    v("Data", Data);
  }

  bool operator==(const Wrapper&) const = default;
};

}  // namespace game
