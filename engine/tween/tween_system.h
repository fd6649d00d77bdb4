#pragma once
// TweenSystem: runs every independent tween in frame step 5 (EngineSystem::Tweens),
// in creation order. Scaled tweens receive the frame's scaled delta (a time scale
// of 0 holds them), unscaled ones the unscaled delta, each times its own time scale.
// A tween made during a frame before the tween step gets no time from that step, so
// a tween of d seconds made at game time T ends at the first step at or after T + d.
// A tween whose target is gone is killed quietly at the next step, before anything
// touches the target.
//
// The project default ease comes from project.json: {"tween": {"defaultEase": "InOutQuad"}}
// (OutQuad when absent; a bad value logs one error and keeps OutQuad).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/engine_system.h"
#include "engine/tween/ease.h"

namespace engine {

class Engine;
class Object;
struct Clock;

namespace detail {
class TweenCore;
}

class TweenSystem final : public EngineSystem {
public:
  explicit TweenSystem(Engine& engine);
  // Waits still pending end without resuming (their coroutines are destroyed).
  ~TweenSystem() override;

  void Tweens() override;

  Ease DefaultEase() const { return defaultEase_; }
  // Applies to tweens made from now on. Ease::Unset is refused (std::invalid_argument).
  void SetDefaultEase(Ease ease);

  // Kills (or, with `complete`, completes and kills) every tween acting on `target`,
  // sequences holding one included. Returns how many tweens it ended.
  int KillTweensOf(const Object& target, bool complete);
  void KillAll(bool complete);

  // Internal: registers a new independent tween made by the Tweens facade.
  void Add(std::shared_ptr<detail::TweenCore> tween, const Object* target);
  void MarkDirty() { dirty_ = true; }

private:
  void Compact();

  const Clock& clock_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::int64_t lastStepFrame_ = 0;
  Ease defaultEase_ = Ease::OutQuad;
  bool dirty_ = false;
};

}  // namespace engine
