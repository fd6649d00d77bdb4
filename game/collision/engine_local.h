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
    if (cachedHolder == this) cachedHolder = nullptr, cachedEngine = nullptr;
  }
  T value{};
  static inline EngineLocalHolder* cachedHolder = nullptr;
  static inline engine::Engine* cachedEngine = nullptr;
};
}  // namespace detail

// Throws std::logic_error without a running engine.
template <class T>
T& EngineLocal() {
  using Holder = detail::EngineLocalHolder<T>;
  engine::Engine* e = engine::Engine::Current();
  if (!e || e != Holder::cachedEngine || !Holder::cachedHolder) {
    Holder::cachedHolder = &engine::Engine::Get().System<Holder>();
    Holder::cachedEngine = e;
  }
  return Holder::cachedHolder->value;
}

}  // namespace game
