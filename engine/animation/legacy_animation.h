#pragma once
// LegacyAnimation: plays named clips directly, without a state machine.
//
//   {"type": "LegacyAnimation", "fields": {"_clip": "Fall", "_playAutomatically": false,
//     "_clips": [{"name": "Fall", "length": 1.5}, {"name": "Idle", "length": 2, "wrapMode": "Loop"}]}}
//
// Play(name) stops the other clips and plays that one (one already playing goes on).
// A clip advances in frame step 6 by the scaled delta times its speed. Once stops at
// its end and rewinds; Loop and PingPong go on; ClampForever holds its last frame
// and stays playing. Enabling the component plays the default clip when
// _playAutomatically is set; disabling it stops and rewinds every clip.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/log_once.h"
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };
ENGINE_ENUM(WrapMode, Once, Loop, PingPong, ClampForever)

struct LegacyClip {
  std::string name;
  float length = 1;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  float speed = 1;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("wrapMode", wrapMode);
    v("speed", speed);
  }
};

struct LegacyAnimationState {
  LegacyClip clip;
  double time = 0;  // seconds
  bool playing = false;

  // Within 0..1 per pass for Loop and PingPong, clamped for the other modes.
  float NormalizedTime() const;
  void Rewind() {
    playing = false;
    time = 0;
  }
};

class LegacyAnimation final : public Component, public FrameAnimated {
public:
  template <class V>
  void Fields(V& v) {
    v("_clip", defaultClip_);
    v("_clips", clips_);
    v("_playAutomatically", playAutomatically_);
  }

  // The default clip; false when there is none.
  bool Play();
  // False (with one warning per name) when the clip is unknown.
  bool Play(std::string_view clip);
  void Stop();
  void Stop(std::string_view clip);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view clip) const;

  const std::string& DefaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string clip) { defaultClip_ = std::move(clip); }
  bool PlayAutomatically() const { return playAutomatically_; }
  // Adds a clip, or replaces the one of that name.
  void AddClip(const LegacyClip& clip);
  // Null when there is no such clip.
  LegacyAnimationState* GetState(std::string_view clip);

  void AnimationStep(const Clock& clock) override;

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  std::string defaultClip_;
  std::vector<LegacyClip> clips_;
  bool playAutomatically_ = true;
  std::vector<LegacyAnimationState> states_;
  LogOnce logOnce_;
};

}  // namespace engine
