/*
 * Moves tweens through their time and ends them, behind handles that share one core per tween. The
 * system's step and Tween::Complete both enter through Advance, which begins the core, calls its
 * Goto, runs OnUpdate and, at the end, goes on to Finish. A sequence is one such core whose Goto
 * drives its children directly, without Advance. User code can end a tween from inside a callback,
 * so the flags are read again afterwards. Kill only sets flags and wakes waiters; the system drops
 * the core from its list and releases its captures later, in Compact.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_system.h"

namespace engine {

// ---------------------------------------------------------------- the core

namespace detail {

// Waiters leave the list one by one, since a resumed coroutine may destroy its wait. Callers set
// killed or complete first, so await_ready keeps a resumed coroutine from queueing here again.
void TweenCore::ResumeAwaiters() {
  while (TweenAwait* wait = awaiters.PopFront()) wait->Resume();
}

void TweenCore::Abandon() {
  killed = true;
  // Later calls on this core must not reach the system, which is being destroyed.
  system = nullptr;
  while (TweenAwait* wait = awaiters.PopFront())
    if (wait->promise_) PromiseBase::KillNow(*wait->promise_);
  Release();
}

namespace {
// A component prints as its object.
std::string TargetName(const Object& target) {
  if (auto* component = dynamic_cast<const Component*>(&target)) return component->AsyncOwnerName();
  return target.Name();
}
}  // namespace

void InvokeCallback(const TweenCore& tween, const std::function<void()>& callback, const char* name) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    if (tween.target)
      Log::Error("Exception in {0}.{1}: {2}", TargetName(*tween.target), name, e.what());
    else
      Log::Error("Exception in a tween's {0}: {1}", name, e.what());
  }
}

namespace {
// OnUpdate may replace itself while it runs; the call works on its own copy of the slot.
void RunUpdate(TweenCore& tween) {
  if (!tween.onUpdate) return;
  // Moved out first, because assigning the slot during the call would destroy the function that is
  // running.
  std::function<void()> callback = std::move(tween.onUpdate);
  tween.onUpdate = nullptr;
  InvokeCallback(tween, callback, "OnUpdate");
  if (!tween.onUpdate && !tween.killed) tween.onUpdate = std::move(callback);
}

void RunComplete(TweenCore& tween) {
  std::function<void()> callback = std::move(tween.onComplete);  // runs once
  tween.onComplete = nullptr;
  InvokeCallback(tween, callback, "OnComplete");
}
}  // namespace

// timeUs is an absolute position, not a delta: at 490000 of 500000, a 16000 step passes 506000 and
// Goto receives 500000.
void Advance(TweenCore& tween, double timeUs) {
  try {
    if (!tween.TargetAlive()) {
      Kill(tween);
      return;
    }
    if (!tween.started) tween.Begin();
    // Read after Begin, which turns a speed into a duration: distance 10 at speed 2 becomes
    // 5000000. A zero duration counts as ended at once, so ValueTween never divides by it.
    const bool end = timeUs >= tween.durationUs;
    if (!tween.Goto(end ? tween.durationUs : timeUs)) {
      Kill(tween);
      return;
    }
    // Goto can run user code, such as the callbacks of a sequence's children, and that may kill
    // this tween.
    if (tween.killed) return;
    RunUpdate(tween);
    // OnUpdate may itself have called Complete; the flag prevents a second Finish.
    if (end && !tween.killed && !tween.complete) Finish(tween);
  } catch (const std::exception& e) {
    if (tween.target)
      Log::Error("Exception in a tween of {0}: {1}", TargetName(*tween.target), e.what());
    else
      Log::Error("Exception in a tween: {0}", e.what());
    Kill(tween);
  }
}

void Finish(TweenCore& tween) {
  // Set before the callback, so that Complete called from OnComplete returns at once.
  tween.complete = true;
  RunComplete(tween);
  // Read after OnComplete, which may still change it. A kept tween stays in the system's list,
  // where the step skips it as complete.
  if (tween.autoKill)
    Kill(tween);
  else
    tween.ResumeAwaiters();
}

void Kill(TweenCore& tween) {
  if (tween.killed) return;
  // Set before anything is resumed, so a Kill from a resumed coroutine returns at once.
  tween.killed = true;
  if (tween.system) tween.system->MarkDirty();
  tween.KillChildren();
  tween.ResumeAwaiters();
}

// Each child gets the sequence's time less its own start. With A from 0 to 1 s and B from 1 to 2
// s, a step to 1200000 completes A, then begins B and puts it at 200000.
bool SequenceTween::Goto(double timeUs) {
  elapsedUs = timeUs;
  // The children are allocations of their own: ask for them all before the first is needed.
  for (const Item& item : items) __builtin_prefetch(item.tween.get());
  // Children start in time order; each one begins (reads its start value) only when
  // the sequence reaches it, so chained moves start where the previous one ended.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (killed) return true;  // a callback killed the sequence
    TweenCore& child = *items[i].tween;
    if (child.complete) continue;
    const double local = timeUs - items[i].startUs;
    // Add keeps start times in ascending order, so no later child is due either.
    if (local < 0) break;
    // One lost target ends the whole sequence: Advance kills it when Goto returns false.
    if (!child.TargetAlive()) return false;
    if (!child.started) child.Begin();
    const bool end = local >= child.durationUs;
    if (!child.Goto(end ? child.durationUs : local)) return false;
    RunUpdate(child);
    if (end && !killed) {
      child.complete = true;
      RunComplete(child);
      child.ResumeAwaiters();
    }
  }
  return true;
}

// One matching child at any depth is enough, so KillTweensOf ends the entire sequence.
bool SequenceTween::Targets(const Object* object) const {
  return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.tween->Targets(object); });
}

void SequenceTween::KillChildren() {
  for (std::size_t i = 0; i < items.size(); ++i) Kill(*items[i].tween);
}

void SequenceTween::Release() {
  TweenCore::Release();
  // Compaction takes children off the system's list, so their captures are released through the
  // sequence.
  for (Item& item : items) item.tween->Release();
}

void SequenceTween::Abandon() {
  for (Item& item : items) item.tween->Abandon();
  TweenCore::Abandon();
}

}  // namespace detail

// ---------------------------------------------------------------- awaiting

TweenAwait::TweenAwait(std::shared_ptr<detail::TweenCore> core, CancellationToken token)
    : core_(std::move(core)), token_(std::move(token)) {}

TweenAwait::~TweenAwait() = default;

// True means the coroutine goes on without suspending, also for an empty handle; Link can
// therefore rely on core_.
bool TweenAwait::await_ready() const noexcept {
  return !core_ || core_->killed || core_->complete || token_.IsCancellationRequested();
}

void TweenAwait::Link() {
  core_->awaiters.PushBack(*this);
  // The tween and the token can each end the wait; whichever comes first calls Resume, which
  // withdraws from the other.
  if (token_.CanBeCanceled()) registration_ = token_.Register([this] { Resume(); });
}

void TweenAwait::Resume() {
  detail::Hook<detail::TweenAwaitTag>::Unlink();
  registration_.Unregister();
  // Copied to a local because resuming may destroy the coroutine frame that holds this object.
  std::coroutine_handle<> handle = handle_;
  handle.resume();
}

namespace {
Task<> AwaitTween(std::shared_ptr<detail::TweenCore> core, CancellationToken token) {
  co_await TweenAwait(std::move(core), std::move(token));
}

[[noreturn]] void NestedError(const char* what) {
  throw std::logic_error(std::string("a tween inside a sequence cannot ") + what + "; its sequence does");
}
}  // namespace

Task<> Tween::ToTask(CancellationToken token) const { return AwaitTween(core_, std::move(token)); }

// ---------------------------------------------------------------- the handle

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }

float Tween::Duration() const {
  if (!core_ || (core_->speedBased && !core_->started)) return 0;
  return static_cast<float>(core_->durationUs / 1e6);
}

float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->elapsedUs / 1e6) : 0; }
float Tween::TimeScale() const { return core_ ? core_->timeScale : 1; }

Tween& Tween::SetEase(Ease ease) {
  if (!IsActive()) return *this;
  if (core_->IsSequence()) throw std::logic_error("a sequence runs on linear time and takes no ease");
  // Eased prefers a curve, so an earlier one must go for the named ease to count.
  core_->curve.reset();
  core_->ease = ease == Ease::Unset ? core_->system->DefaultEase() : ease;
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (!IsActive()) return *this;
  if (core_->IsSequence()) throw std::logic_error("a sequence runs on linear time and takes no ease");
  core_->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // The negated comparison also rejects NaN. The check comes before IsActive, so a dead handle
  // throws too.
  if (!(scale >= 0) || std::isinf(scale)) throw std::invalid_argument("a tween's time scale must be finite and 0 or more");
  if (IsActive()) core_->timeScale = scale;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (IsActive()) core_->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (IsActive()) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (!IsActive()) return *this;
  if (core_->IsSequence()) throw std::logic_error("a sequence cannot be speed-based");
  if (core_->parent) NestedError("become speed-based");
  if (core_->started) throw std::logic_error("a tween becomes speed-based before it starts");
  // Begin divides the distance by this speed.
  if (speedBased && !(core_->durationUs > 0)) throw std::invalid_argument("a speed-based tween needs a speed above 0");
  core_->speedBased = speedBased;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (IsActive()) core_->onUpdate = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (IsActive()) core_->paused = true;
}

void Tween::Play() {
  if (IsActive()) core_->paused = false;
}

void Tween::Complete() {
  if (!IsActive() || core_->complete) return;
  if (core_->parent) NestedError("complete on its own");
  std::shared_ptr<detail::TweenCore> keep = core_;  // callbacks may drop this handle
  // Infinity passes every duration, so the tween lands exactly on its end, even when paused.
  detail::Advance(*keep, std::numeric_limits<double>::infinity());
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (core_->parent) NestedError("be killed on its own");
  std::shared_ptr<detail::TweenCore> keep = core_;
  if (complete) Complete();
  // Does nothing if completing already killed the tween; with auto-kill off, this call ends it.
  detail::Kill(*keep);
}

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Append(const Tween& tween) { return Add(tween, false); }
Sequence& Sequence::Join(const Tween& tween) { return Add(tween, true); }

Sequence& Sequence::Add(const Tween& tween, bool join) {
  if (!tween.core_) throw std::invalid_argument("an empty tween handle cannot join a sequence");
  detail::TweenCore& child = *tween.core_;
  if (!IsActive()) {
    // The sequence was killed (or never made): the new tween has nothing to run in.
    if (!child.parent) Tween(tween).Kill();
    return *this;
  }
  auto& sequence = static_cast<detail::SequenceTween&>(*core_);
  if (&child == &sequence) throw std::logic_error("a sequence cannot contain itself");
  if (child.killed) throw std::logic_error("a killed tween cannot join a sequence");
  if (child.parent) throw std::logic_error("the tween is already in a sequence");
  if (child.started) throw std::logic_error("a tween that has started cannot join a sequence");
  if (child.speedBased) throw std::logic_error("a speed-based tween cannot join a sequence");
  if (sequence.started) throw std::logic_error("a sequence takes new tweens only before it starts");
  // If A holds B, appending A to B would make a loop; A has no parent, so only this walk finds it.
  for (detail::TweenCore* up = sequence.parent; up; up = up->parent)
    if (up == &child) throw std::logic_error("a sequence cannot contain one of its own sequences");
  // Append A (1 s) and B (0.5 s), then join C (2 s): B and C start at 1000000, the duration
  // becomes 3000000, and the next Append starts there.
  const double start = join ? sequence.lastStartUs : sequence.durationUs;
  sequence.items.push_back({start, tween.core_});
  sequence.lastStartUs = start;
  sequence.durationUs = std::max(sequence.durationUs, start + child.durationUs);
  child.parent = &sequence;
  if (sequence.system) sequence.system->MarkDirty();  // it leaves the system's own list
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!(seconds >= 0) || std::isinf(seconds)) throw std::invalid_argument("an interval lasts a finite time, 0 or more");
  if (!IsActive()) return *this;
  // The interval never enters the system's list; its sequence keeps it alive. It counts as the
  // last tween added, so a following Join starts together with the pause.
  auto interval = std::make_shared<detail::IntervalTween>();
  interval->durationUs = detail::ToUs(seconds);
  interval->system = core_->system;
  return Add(Tween(std::move(interval)), false);
}

}  // namespace engine
