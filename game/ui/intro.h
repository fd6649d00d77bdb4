#pragma once
// Intro: the menu's first-run intro. Play raises OnIntro, starts the intro
// animation (which brings the menu in) and, five frames later at the end of
// the frame, schedules on the audio clock the intro clip at t + 0.15 and the
// looping menu music right after the clip's last sample, without a gap.
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class Intro : public engine::AsyncOwner {
public:
  static constexpr int kDelayFrames = 5;
  static constexpr double kAudioLead = 0.15;

  using Inject = engine::di::Ctor<engine::di::Id<SoundsPlayer&, StringKeys::MenuSoundInject>, SoundsData&,
                                  BaseAnimation*, engine::AudioSource*>;
  Intro(SoundsPlayer& soundPlayer, SoundsData& soundsData, BaseAnimation* introAnimation,
        engine::AudioSource* introAudio)
      : _soundPlayer(soundPlayer), _soundsData(soundsData), _introAnimation(introAnimation),
        _introAudio(introAudio) {}

  void Play();

  engine::Event<> OnIntro;

  std::string AsyncOwnerName() const override { return "Intro"; }

private:
  engine::Task<> ScheduleAudio();

  SoundsPlayer& _soundPlayer;
  SoundsData& _soundsData;
  BaseAnimation* _introAnimation;
  engine::AudioSource* _introAudio;
};

}  // namespace game
