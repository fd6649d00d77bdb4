#pragma once
// CatBehaviour: the cat's moods on its animator. While enabled it changes at
// random between "Idle" and "Lie" (boolean parameters that name the states) and,
// on its own clock, between two variants ("State Variant", then the trigger
// "Change Variant"): two frame-stepped routines. PlayAgression stops both and
// holds "Agression"; StopAgression stops any that still run and starts both
// again, so the routines never run twice over. The hit sound plays only while the
// animator is in "Base.Agression.Agression Loop"; the aggression sound only while
// aggressive.
#include <string>

#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class CatBehaviour : public engine::Component {
public:
  static constexpr const char* Idle = "Idle";
  static constexpr const char* Lie = "Lie";
  static constexpr const char* Agression = "Agression";
  static constexpr const char* AGRESSION_LOOP_NAME = "Base.Agression.Agression Loop";
  static constexpr const char* ChangeVariantTrigger = "Change Variant";
  static constexpr const char* StateVariant = "State Variant";

  void PlayAgression();
  void StopAgression();
  void PlayHitAnimation();
  void PlayAgressionSound();
  void ChangeState(const std::string& state);
  void ChangeVariant(int variant);
  // "Lie" or "Idle", one chance in two.
  static std::string GetRandomState();

  const std::string& CurrentState() const { return _currentState; }
  engine::Animator* Animator() const { return _animator.Get(); }
  bool IsAgressive() const { return _isAgressive; }

  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_minStateTime", _minStateTime);
    v("_maxStateTime", _maxStateTime);
    v("_minStateVariantDelay", _minStateVariantDelay);
    v("_maxStateVariantDelay", _maxStateVariantDelay);
    v("_catAudioSource", _catAudioSource);
    v("_agressionSound", _agressionSound);
    v("_hitSound", _hitSound);
  }

protected:
  void OnEnable() override;
  void OnDestroy() override;

private:
  void StartMoodRoutines();
  void StopMoodRoutines() { AsyncExtensions::CancelAndDispose(_routines); }
  engine::Task<> RandomStates(engine::CancellationToken token);
  engine::Task<> Variants(engine::CancellationToken token);
  void PlayOnSource(engine::AudioClip* clip);

  engine::Ref<engine::Animator> _animator;
  float _minStateTime = 0, _maxStateTime = 0;
  float _minStateVariantDelay = 0, _maxStateVariantDelay = 0;
  engine::Ref<engine::AudioSource> _catAudioSource;
  engine::Ref<engine::AudioClip> _agressionSound;
  engine::Ref<engine::AudioClip> _hitSound;
  bool _isRandomState = false;
  std::string _currentState;
  bool _isAgressive = false;
  // Cancelled to stop the routines; follows the routine token of the object.
  CancellationSource _routines;
};

}  // namespace game
