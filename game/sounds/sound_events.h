#pragma once
// The designers' sound and phrase actions. Stand-ins of the world's action
// table, as far as the sounds need them: PlaySound (always true) and
// PlayPhrase (false when the phrase player refuses).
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
  bool TryInvoke() override {
    if (ISoundPlayer* player = _soundBehaviour.Get()) _sound.PlayOn(*player);
    return true;
  }
  template <class V>
  void Fields(V& v) {
    v("_soundBehaviour", _soundBehaviour);
    v("_sound", _sound);
  }

private:
  engine::Ref<ISoundPlayer> _soundBehaviour;
  Sound _sound;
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

}  // namespace game
