#pragma once
// The designers' sound and phrase actions.
//   PlaySound: the record played on its emitter (a shot over everything, else
//     with its delay, loop and interrupt); always true.
//   PlayRandomSound: one record of the list, chosen uniformly, played so; false
//     only for an empty list.
//   PlayPhrase: the phrase offered to its emitter; false when the phrase player
//     refuses it (a radio call, an equal or higher phrase still sounding, an
//     abduction, the pause), so that a one-shot action tries again later.
//   PlayRandomPhrase: one phrase of the list, chosen uniformly, offered so;
//     false only for an empty list, true also when it was refused.
// The choices draw from the engine's shared random source. Without an emitter
// nothing sounds; the answers stay as above, except that PlayPhrase says false.
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/sounds/phrase_data.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/presentation/audio/sound_player.h"

namespace game {

class PlaySound : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override;
  template <class V>
  void Fields(V& v) {
    v("_soundBehaviour", _soundBehaviour);
    v("_sound", _sound);
  }

private:
  engine::Ref<ISoundPlayer> _soundBehaviour;
  Sound _sound;
};

class PlayRandomSound : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override;
  template <class V>
  void Fields(V& v) {
    v("_soundBehaviour", _soundBehaviour);
    v("_sounds", _sounds);
  }

private:
  engine::Ref<ISoundPlayer> _soundBehaviour;
  std::vector<Sound> _sounds;
};

class PlayPhrase : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override {
    PhraseBehaviour* emitter = PhraseBehaviourRef.Get();
    return emitter && emitter->TryPlay(Phrase.Get());
  }
  template <class V>
  void Fields(V& v) {
    v("PhraseBehaviour", PhraseBehaviourRef);
    v("Phrase", Phrase);
  }

  engine::Ref<game::PhraseBehaviour> PhraseBehaviourRef;
  engine::Ref<PhraseData> Phrase;
};

class PlayRandomPhrase : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override;
  template <class V>
  void Fields(V& v) {
    v("_phraseBehaviour", _phraseBehaviour);
    v("_phrases", _phrases);
  }

private:
  engine::Ref<PhraseBehaviour> _phraseBehaviour;
  std::vector<engine::Ref<PhraseData>> _phrases;
};

}  // namespace game
