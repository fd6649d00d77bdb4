/*
 * Plays named clips by giving each one a state with its own playhead. Awake turns the clip list
 * into states, Play marks one as playing and rewinds the others, and AnimationStep moves the
 * playheads of playing clips. Enabling joins the animation step and disabling leaves it.
 */
#include "engine/animation/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

float LegacyAnimationState::NormalizedTime() const {
  // A length of 0 or below counts as 1 second, which keeps the division defined.
  double length = clip.length > 0 ? clip.length : 1;
  double t = time / length;
  switch (clip.wrapMode) {
    case WrapMode::Loop:
      return static_cast<float>(t - std::floor(t));
    case WrapMode::PingPong: {
      double phase = t - 2 * std::floor(t / 2);  // 0..2, also for a clip played backwards
      // The second half runs backwards: a 2 second clip at 3 seconds has phase 1.5 and gives 0.5.
      return static_cast<float>(phase <= 1 ? phase : 2 - phase);
    }
    default:
      return static_cast<float>(std::clamp(t, 0.0, 1.0));
  }
}

void LegacyAnimation::Awake() {
  // AddClip appends to clips_, so the list is swapped out before looping over it. When a name
  // repeats, the later definition wins.
  std::vector<LegacyClip> clips;
  clips.swap(clips_);
  for (const LegacyClip& clip : clips) AddClip(clip);
}

void LegacyAnimation::AddClip(const LegacyClip& clip) {
  if (LegacyAnimationState* existing = GetState(clip.name)) {
    // Only the definition is replaced; the playhead and the playing flag carry on.
    existing->clip = clip;
    return;
  }
  clips_.push_back(clip);
  // Growing the vector may move the states, so pointers from an earlier GetState must not be kept
  // across this call.
  states_.push_back(LegacyAnimationState{clip});
}

LegacyAnimationState* LegacyAnimation::GetState(std::string_view clip) {
  for (LegacyAnimationState& s : states_)
    if (s.clip.name == clip) return &s;
  return nullptr;
}

bool LegacyAnimation::Play() {
  if (defaultClip_.empty()) return false;
  return Play(defaultClip_);
}

bool LegacyAnimation::Play(std::string_view clip) {
  LegacyAnimationState* state = GetState(clip);
  if (!state) {
    logOnce_.Write(LogLevel::Warning, clip, "LegacyAnimation on {0}: no clip '{1}'", gameObject().Name(), clip);
    return false;
  }
  for (LegacyAnimationState& other : states_)
    if (&other != state && other.playing) other.Rewind();
  state->playing = true;
  return true;
}

void LegacyAnimation::Stop() {
  for (LegacyAnimationState& s : states_) s.Rewind();
}

void LegacyAnimation::Stop(std::string_view clip) {
  if (LegacyAnimationState* s = GetState(clip)) s->Rewind();
}

bool LegacyAnimation::IsPlaying() const {
  for (const LegacyAnimationState& s : states_)
    if (s.playing) return true;
  return false;
}

bool LegacyAnimation::IsPlaying(std::string_view clip) const {
  for (const LegacyAnimationState& s : states_)
    if (s.clip.name == clip) return s.playing;
  return false;
}

void LegacyAnimation::AnimationStep(const Clock& clock) {
  if (IsDestroying() || !IsActiveAndEnabled()) return;
  double dt = clock.DeltaTime();
  for (LegacyAnimationState& s : states_) {
    if (!s.playing) continue;
    s.time += dt * s.clip.speed;
    // The test below 0 ends clips with a negative speed. Other modes let time run on, and
    // NormalizedTime folds or clamps it.
    if (s.clip.wrapMode == WrapMode::Once && (s.time >= s.clip.length || s.time < 0)) s.Rewind();
  }
}

void LegacyAnimation::OnEnable() {
  JoinAnimationStep(Group::Legacy);
  if (playAutomatically_) Play();
}

void LegacyAnimation::OnDisable() {
  LeaveAnimationStep();
  Stop();
}

void LegacyAnimation::OnDestroy() { LeaveAnimationStep(); }

}  // namespace engine
