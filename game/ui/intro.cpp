/*
 * Starts the intro animation and, after a short frame delay, books the intro clip and the menu
 * music on the audio clock so that one begins as the other ends.
 */
#include "game/ui/intro.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/audio/audio_system.h"

namespace game {

void Intro::Play() {
  OnIntro.Raise();
  if (_introAnimation) _introAnimation->Play().Forget();
  ScheduleAudio().Forget();
}

engine::Task<> Intro::ScheduleAudio() {
  co_await engine::DelayFrame(kDelayFrames);
  co_await engine::WaitForEndOfFrame();
  if (!_introAudio) throw std::runtime_error("Intro: no intro audio source");
  engine::AudioClip* clip = _soundsData.Intro();
  if (!clip) throw std::runtime_error("Intro: the sounds data has no intro clip");
  const double start = engine::AudioSettings::DspTime() + kAudioLead;
  // Dividing samples by frequency in double keeps the join precise: 441000 samples at 44100 Hz
  // give 10 s. Without a frequency, Length() is used.
  const double length =
      clip->Frequency() > 0 ? static_cast<double>(clip->Samples()) / clip->Frequency() : clip->Length();
  const double end = start + length;
  _introAudio->SetClip(clip);
  _introAudio->PlayScheduled(start);
  _introAudio->SetScheduledEndTime(end);
  _soundPlayer.PlayScheduled(_soundsData.MenuMusic(), end, true);
}

}  // namespace game
