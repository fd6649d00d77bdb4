#pragma once
// What a class declares so that the container can build and bind it: its injectable
// constructor (`using Inject = di::Ctor<...>`), its interfaces
// (`using Interfaces = di::Interfaces<...>`), and identified parameters (`di::Id`).
#include <cstddef>
#include <string_view>

namespace engine::di {

// A string usable as a template argument: di::Id<Timer&, "PauseTimer">.
template <std::size_t N>
struct FixedString {
  char chars[N]{};
  constexpr FixedString(const char (&text)[N]) {  // NOLINT: implicit on purpose
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::string_view View() const { return {chars, N - 1}; }
};

// The parameter list of a class's injectable constructor, in constructor order.
template <class... Params>
struct Ctor {};

// The contracts a class offers besides itself; each must be a base class.
template <class... Bases>
struct Interfaces {};

// A request for the binding registered under `Name`. It converts to the plain
// parameter type, so a constructor takes `T&` / `T*` where Inject lists the Id.
template <class Param, FixedString Name>
class Id;

template <class T, FixedString Name>
class Id<T&, Name> {
public:
  static constexpr std::string_view kName = Name.View();
  explicit Id(T& target) : target_(&target) {}
  operator T&() const { return *target_; }  // NOLINT: converts on purpose
  T& Get() const { return *target_; }
  T* operator->() const { return target_; }

private:
  T* target_;
};

template <class T, FixedString Name>
class Id<T*, Name> {
public:
  static constexpr std::string_view kName = Name.View();
  explicit Id(T* target) : target_(target) {}
  operator T*() const { return target_; }  // NOLINT: converts on purpose
  T* Get() const { return target_; }
  T* operator->() const { return target_; }
  explicit operator bool() const { return target_ != nullptr; }

private:
  T* target_;
};

}  // namespace engine::di
