#pragma once
// Ref<T>: a weak handle to anything that can be destroyed. It reads as empty once
// the object's OnDestroy has run; using an empty Ref throws ObjectGoneException.
// T may be an engine object class or an interface implemented by one.
#include <memory>
#include <type_traits>

#include "engine/core/type_id.h"
#include "engine/scene/object.h"

namespace engine {

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  Ref(T& object) { Reset(&object); }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  // The object, or null when unset or gone.
  T* Get() const { return Alive() ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return Alive(); }
  // True when the Ref was set to an object (alive or not).
  bool IsSet() const { return ptr_ != nullptr; }

  template <class U>
  Ref<U> As() const {
    Ref<U> r;
    if (U* u = dynamic_cast<U*>(Get())) {
      r.ptr_ = u;
      r.life_ = life_;
    }
    return r;
  }

  // Two Refs are equal when they point at the same object (gone ones compare as null).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
  template <class U>
  friend class Ref;

  bool Alive() const { return ptr_ != nullptr && (!life_ || life_->alive); }

  T& Checked() const {
    if (!Alive()) throw ObjectGoneException(TypeName<T>());
    return *ptr_;
  }

  void Reset(T* object) {
    ptr_ = object;
    life_.reset();
    if (!object) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      life_ = ObjectAccess::Life(*object);
    } else if constexpr (std::is_polymorphic_v<T>) {
      // An interface: follow the life of the engine object behind it, if any.
      if (auto* o = dynamic_cast<const Object*>(object)) life_ = ObjectAccess::Life(*o);
    }
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
