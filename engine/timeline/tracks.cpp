/*
 * Implements the activation and animation tracks as mixers that act on the track's bound object.
 * One switches the object on while a clip is active; the other poses its Animator from the last
 * active clip. Clip behaviours carry data and do nothing by themselves. Both mixers give the
 * object back in OnPlayableDestroy.
 */
#include "engine/timeline/tracks.h"

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/timeline/playable_director.h"

namespace engine {

namespace {

class ActivationMixer final : public PlayableBehaviour {
public:
  explicit ActivationMixer(PostPlaybackState post) : post_(post) {}

  void OnPlayableCreate(const FrameData& f) override {
    if (!f.boundObject) return;
    target_ = f.boundObject;
    // Read before the first ProcessFrame can change it, so Revert restores the state from before
    // the timeline.
    wasActive_ = f.boundObject->ActiveSelf();
  }
  void ProcessFrame(const FrameData& f, std::span<const MixerInput> inputs) override {
    if (!f.boundObject) return;
    bool on = false;
    // Goes by the active flag and not the weight, so a clip at the start of its fade already
    // switches the object on.
    for (const MixerInput& in : inputs) on = on || in.active;
    if (f.boundObject->ActiveSelf() != on) f.boundObject->SetActive(on);
  }
  void OnPlayableDestroy(const FrameData&) override {
    GameObject* go = target_.Get();
    if (!go) return;
    switch (post_) {
      case PostPlaybackState::Revert: go->SetActive(wasActive_); break;
      case PostPlaybackState::Active: go->SetActive(true); break;
      case PostPlaybackState::Inactive: go->SetActive(false); break;
      case PostPlaybackState::LeaveAsIs: break;
    }
  }

private:
  PostPlaybackState post_;
  Ref<GameObject> target_;
  bool wasActive_ = false;
};

class AnimationClipBehaviour final : public PlayableBehaviour {
public:
  AnimationClipBehaviour(std::string state, int layer) : state(std::move(state)), layer(layer) {}
  std::string state;
  int layer;

  // The clip's state in `controller` (-1: none), looked up once per build of a controller.
  int StateIn(const AnimatorController& controller) {
    // A failed search is kept too, as -1, and is not repeated until the controller has another
    // build id.
    if (resolvedBuild_ != controller.BuildId()) {
      resolvedBuild_ = controller.BuildId();
      resolvedState_ = controller.FindState(layer, state);
    }
    return resolvedState_;
  }

private:
  std::uint64_t resolvedBuild_ = 0;
  int resolvedState_ = -1;
};

class AnimatorMixer final : public PlayableBehaviour {
public:
  void ProcessFrame(const FrameData& f, std::span<const MixerInput> inputs) override {
    Animator* animator = f.boundObject ? f.boundObject->GetComponent<Animator>() : nullptr;
    // Covers a changed binding or a removed Animator: the one driven before is let go first.
    if (animator != driven_.Get()) Release();
    if (!animator || !animator->RuntimeAnimatorController()) return;
    const MixerInput* chosen = nullptr;
    AnimationClipBehaviour* clipBehaviour = nullptr;
    // Inputs come sorted by start, so the latest starter wins. Weights are not used: with clips at
    // 0 to 2 and 1 to 3, time 1.5 shows the second alone.
    for (const MixerInput& in : inputs)  // the last clip under the playhead
      if (auto* c = in.active ? in.As<AnimationClipBehaviour>() : nullptr) {
        chosen = &in;
        clipBehaviour = c;
      }
    if (!chosen) {
      // In a gap between clips the Animator is no longer driven by the timeline.
      Release();
      return;
    }
    AnimationClipBehaviour& clip = *clipBehaviour;
    const AnimatorController& controller = *animator->RuntimeAnimatorController();
    int state = clip.StateIn(controller);
    if (state < 0) {
      logOnce_.Write(LogLevel::Error, clip.state,
                     "Animation track on {0}: no state '{1}' on layer {2}", f.boundObject->Name(), clip.state, clip.layer);
      return;
    }
    animator->SetDriven(true);
    // Remembered so that Release can later undo SetDriven on this same Animator.
    driven_ = animator;
    double length = controller.States()[static_cast<std::size_t>(state)].length;
    // Sample gets the time as a fraction of the state's length: local time 3 in a state of length
    // 2 gives 1.5.
    animator->Sample(clip.layer, state, chosen->localTime / length, f.evaluationType == EvaluationType::Playback);
  }
  void OnPlayableDestroy(const FrameData&) override { Release(); }

private:
  // May be called repeatedly; once driven_ is empty it has no effect.
  void Release() {
    if (Animator* a = driven_.Get()) a->SetDriven(false);
    driven_ = nullptr;
  }
  Ref<Animator> driven_;
  LogOnce logOnce_;
};

}  // namespace

std::unique_ptr<PlayableBehaviour> ActivationTrack::CreateTrackMixer(PlayableDirector&, GameObject*, int) {
  // Passes the setting by value, so a later change to the track counts from the next graph on.
  return std::make_unique<ActivationMixer>(postPlaybackState);
}

std::unique_ptr<PlayableBehaviour> AnimationPlayableAsset::CreateBehaviour(PlayableDirector&) {
  return std::make_unique<AnimationClipBehaviour>(state, layer);
}

std::unique_ptr<PlayableBehaviour> AnimationTrack::CreateTrackMixer(PlayableDirector&, GameObject*, int) {
  return std::make_unique<AnimatorMixer>();
}

}  // namespace engine
