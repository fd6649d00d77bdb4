#pragma once
// EngineLocal<T>(): one T per running engine, made on first use and destroyed
// with the engine, so that the collision package's application-wide state (the
// active manager, the pool groups, the static events) never outlives the engine
// that made it. The last engine's value is cached for the hot path.
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_system.h"

namespace game {

namespace detail {
template <class T>
class EngineLocalHolder final : public engine::EngineSystem {
public:
  explicit EngineLocalHolder(engine::Engine&) {}
  ~EngineLocalHolder() override {
    if (_cachedHolder == this) _cachedHolder = nullptr, _cachedEngine = nullptr;
  }
  T _value{};
  static inline EngineLocalHolder* _cachedHolder = nullptr;
  static inline engine::Engine* _cachedEngine = nullptr;
};
}  // namespace detail

// Throws std::logic_error without a running engine.
template <class T>
T& EngineLocal() {
  using Holder = detail::EngineLocalHolder<T>;
  engine::Engine* e = engine::Engine::Current();
  if (!e || e != Holder::_cachedEngine || !Holder::_cachedHolder) {
    Holder::_cachedHolder = &engine::Engine::Get().System<Holder>();
    Holder::_cachedEngine = e;
  }
  return Holder::_cachedHolder->_value;
}

}  // namespace game
