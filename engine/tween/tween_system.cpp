#include "engine/tween/tween_system.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace {
Ease ReadDefaultEase(const nlohmann::ordered_json& project) {
  auto section = project.find("tween");
  if (section == project.end()) return Ease::OutQuad;
  auto value = section->is_object() ? section->find("defaultEase") : section->end();
  if (!section->is_object() || value == section->end()) {
    if (!section->is_object()) Log::Error("project.json: \"tween\" must be an object; the default ease stays OutQuad");
    return Ease::OutQuad;
  }
  if (value->is_string()) {
    std::optional<Ease> ease = EnumParse<Ease>(value->get<std::string>());
    if (ease && *ease != Ease::Unset) return *ease;
  }
  Log::Error("project.json: tween.defaultEase {0} is no ease; the default ease stays OutQuad", value->dump());
  return Ease::OutQuad;
}

// Each tween's state is its own allocation, and its target's life flag another. With
// tens of thousands of tweens they no longer fit in the cache, and one tween's work is
// too long for the processor to reach the next tweens' memory by itself; so the step
// asks for it ahead: a tween's state (up to five lines) a few tweens ahead, and its
// target's life flag once that state has arrived.
constexpr std::size_t kStateAhead = 16, kLifeAhead = 8, kStateLines = 5;

void PrefetchState(const detail::TweenCore& tween) {
  const char* p = reinterpret_cast<const char*>(&tween);
  for (std::size_t line = 0; line < kStateLines; ++line) __builtin_prefetch(p + 64 * line);
}

// Whether this frame's tween step has passed, for a system made in the middle of a frame.
std::int64_t LastStepFrame(const Clock& clock) {
  const bool before = clock.frameCount > 0 &&
                      (clock.phase == Phase::Input || clock.phase == Phase::FixedUpdate || clock.phase == Phase::Update ||
                       clock.phase == Phase::LastUpdate);
  return before ? clock.frameCount - 1 : clock.frameCount;
}
}  // namespace

TweenSystem::TweenSystem(Engine& engine)
    : clock_(engine.GetClock()), lastStepFrame_(LastStepFrame(engine.GetClock())),
      defaultEase_(ReadDefaultEase(engine.Project().Raw())) {}

TweenSystem::~TweenSystem() {
  // Nothing can run these tweens any more; their waits could never end.
  std::vector<std::shared_ptr<detail::TweenCore>> tweens = std::move(tweens_);
  for (auto& tween : tweens) tween->Abandon();
}

void TweenSystem::SetDefaultEase(Ease ease) {
  if (ease == Ease::Unset) throw std::invalid_argument("the default ease must be an ease, not Unset");
  defaultEase_ = ease;
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween, const Object* target) {
  tween->system = this;
  tween->ease = defaultEase_;
  if (target) {
    tween->target = target;
    tween->life = ObjectAccess::Life(*target);
  }
  // Made in this frame before its tween step: the step's delta is time that passed before.
  if (lastStepFrame_ != clock_.frameCount) tween->quietFrame = clock_.frameCount;
  tweens_.push_back(std::move(tween));
}

void TweenSystem::Tweens() {
  lastStepFrame_ = clock_.frameCount;
  const double scaled = static_cast<double>(clock_.deltaScaledUs);
  const double unscaled = static_cast<double>(clock_.deltaUnscaledUs);
  // Tweens made during the walk wait for the next frame; killed ones leave at the end.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kStateAhead < count) PrefetchState(*tweens_[i + kStateAhead]);
    if (i + kLifeAhead < count) __builtin_prefetch(tweens_[i + kLifeAhead]->life.get());
    detail::TweenCore& tween = *tweens_[i];
    if (tween.killed || tween.parent) continue;
    if (!tween.TargetAlive()) {
      detail::Kill(tween);
      continue;
    }
    if (tween.paused || tween.complete) continue;
    const double delta =
        tween.quietFrame == clock_.frameCount ? 0.0 : (tween.ignoreTimeScale ? unscaled : scaled) * tween.timeScale;
    detail::Advance(tween, tween.elapsedUs + delta);
  }
  if (dirty_) Compact();
}

void TweenSystem::Compact() {
  dirty_ = false;
  for (auto& tween : tweens_)
    if (tween->killed) tween->Release();  // their captures go now, whoever still holds a handle
  std::erase_if(tweens_, [](const auto& tween) { return tween->killed || tween->parent; });
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
  int ended = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> tween = tweens_[i];
    if (tween->killed || tween->parent || !tween->Targets(&target)) continue;
    Tween handle(tween);
    handle.Kill(complete);
    ++ended;
  }
  return ended;
}

void TweenSystem::KillAll(bool complete) {
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> tween = tweens_[i];
    if (!tween->killed && !tween->parent) Tween(tween).Kill(complete);
  }
}

}  // namespace engine
