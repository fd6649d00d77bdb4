#pragma once
// EngineLocal<T>(): one T per running engine, made on first use and destroyed
// with the engine, so that application-wide state (what another engine would
// keep in statics) never outlives the engine that made it. The last engine's
// value is cached for the hot path.
#include "engine/runtime/engine.h"
#include "engine/runtime/engine_system.h"

namespace engine {

namespace detail {
template <class T>
class EngineLocalHolder final : public EngineSystem {
public:
  explicit EngineLocalHolder(Engine&) {}
  ~EngineLocalHolder() override {
    if (_cachedHolder == this) _cachedHolder = nullptr, _cachedEngine = nullptr;
  }
  T _value{};
  static inline EngineLocalHolder* _cachedHolder = nullptr;
  static inline Engine* _cachedEngine = nullptr;
};
}  // namespace detail

// Throws std::logic_error without a running engine.
template <class T>
T& EngineLocal() {
  using Holder = detail::EngineLocalHolder<T>;
  Engine* e = Engine::Current();
  if (!e || e != Holder::_cachedEngine || !Holder::_cachedHolder) {
    Holder::_cachedHolder = &Engine::Get().System<Holder>();
    Holder::_cachedEngine = e;
  }
  return Holder::_cachedHolder->_value;
}

}  // namespace engine
