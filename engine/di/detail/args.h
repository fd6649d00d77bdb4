#pragma once
// Extra construction arguments: how they are stored, and how parameters take them.
// An argument is kept either as a value (key = its type) or as a pointer (key = the
// pointer type, `ptr` = the pointee). References to objects travel as pointers.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/type_id.h"

namespace engine::di::detail {

struct ArgRef {
  TypeKey type;
  void* ptr = nullptr;    // the value for value keys, the pointee for pointer keys
  bool readOnly = false;  // a value the caller passed as const
};

template <class T>
struct IsReferenceWrapper : std::false_type {};
template <class T>
struct IsReferenceWrapper<std::reference_wrapper<T>> : std::true_type {};

// How an argument of (forwarded) type A is kept. Pointers stay pointers,
// std::ref(x) becomes a pointer, and an lvalue of a polymorphic or non-copyable
// class (a component, a service) becomes a pointer of its static type: those are
// references to objects, never values to copy. Everything else is a value.
template <class A>
struct ArgTraits {
  using Decayed = std::remove_cvref_t<A>;
  static constexpr bool kWrapper = IsReferenceWrapper<Decayed>::value;
  static constexpr bool kObjectRef =
      std::is_lvalue_reference_v<A> && std::is_class_v<Decayed> && !kWrapper &&
      (std::is_polymorphic_v<Decayed> || !std::is_copy_constructible_v<Decayed>);
  static constexpr bool kPointer = std::is_pointer_v<Decayed> || kWrapper || kObjectRef;

  template <class D, bool W = kWrapper>
  struct WrappedPointer { using type = D; };
  template <class D>
  struct WrappedPointer<D, true> { using type = typename D::type*; };

  using Stored = std::conditional_t<
      kObjectRef, std::remove_reference_t<A>*,
      typename WrappedPointer<Decayed>::type>;
};

template <class Stored>
ArgRef RefToStored(Stored& stored) {
  if constexpr (std::is_pointer_v<Stored>) {
    return {TypeOf<Stored>(), const_cast<void*>(static_cast<const void*>(stored)), false};
  } else {
    return {TypeOf<Stored>(), &stored, false};
  }
}

template <class A>
typename ArgTraits<A>::Stored ToStored(A&& arg) {
  using Traits = ArgTraits<A>;
  if constexpr (Traits::kWrapper) {
    return &arg.get();
  } else if constexpr (Traits::kObjectRef) {
    return &arg;
  } else {
    return std::forward<A>(arg);
  }
}

// A reference to an argument the caller still holds (Instantiate, Create).
template <class A>
ArgRef RefToArgument(A&& arg) {
  using Traits = ArgTraits<A>;
  if constexpr (Traits::kPointer) {
    auto pointer = ToStored(std::forward<A>(arg));
    return RefToStored(pointer);
  } else {
    constexpr bool readOnly = std::is_const_v<std::remove_reference_t<A>>;
    return {TypeOf<A>(), const_cast<void*>(static_cast<const void*>(&arg)), readOnly};
  }
}

// Arguments stored with a binding, kept by value.
class ArgStore {
public:
  virtual ~ArgStore() = default;
  std::span<const ArgRef> Refs() const { return refs_; }

protected:
  std::vector<ArgRef> refs_;
};

template <class... Stored>
class ArgTuple final : public ArgStore {
public:
  template <class... A>
  explicit ArgTuple(A&&... args) : values_(ToStored(std::forward<A>(args))...) {
    std::apply([this](auto&... stored) { (refs_.push_back(RefToStored(stored)), ...); }, values_);
  }

private:
  std::tuple<Stored...> values_;
};

template <class... A>
std::unique_ptr<ArgStore> StoreArguments(A&&... args) {
  return std::make_unique<ArgTuple<typename ArgTraits<A>::Stored...>>(std::forward<A>(args)...);
}

// The extra arguments of one construction: the binding's, then the call's.
// Each is taken at most once, first unused match first.
class ExtraArgs {
public:
  static constexpr std::size_t kMax = 64;

  ExtraArgs() = default;
  ExtraArgs(std::span<const ArgRef> first, std::span<const ArgRef> second = {});

  // An argument for a `T&` parameter: a value of T or a pointer to T.
  template <class T>
  const ArgRef* TakeForReference() {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_const_v<T>) {
      return Take({{TypeOf<U>(), false}, {TypeOf<U*>(), false}, {TypeOf<const U*>(), false}});
    } else {
      return Take({{TypeOf<U>(), true}, {TypeOf<U*>(), false}, {}});
    }
  }
  // An argument for a `T*` parameter: a pointer of that type.
  template <class T>
  const ArgRef* TakeForPointer() {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_const_v<T>) {
      return Take({{TypeOf<const U*>(), false}, {TypeOf<U*>(), false}, {}});
    } else {
      return Take({{TypeOf<U*>(), false}, {}, {}});
    }
  }
  // An argument for a by-value `T` parameter: a value of T.
  template <class T>
  const ArgRef* TakeForValue() {
    return Take({{TypeOf<T>(), false}, {}, {}});
  }

  // The first argument nothing took, or nullptr.
  const ArgRef* FirstUnused() const;

private:
  struct Accept {
    TypeKey type;
    bool writable = false;  // a value must not be read-only
  };
  const ArgRef* Take(const Accept (&accepted)[3]);
  const ArgRef& At(std::size_t i) const { return i < first_.size() ? first_[i] : second_[i - first_.size()]; }

  std::span<const ArgRef> first_;
  std::span<const ArgRef> second_;
  std::uint64_t used_ = 0;
};

}  // namespace engine::di::detail
