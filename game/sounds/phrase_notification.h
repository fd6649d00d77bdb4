#pragma once
// PhraseNotification: a repeating random phrase on its own voice. Each
// PlayNotification starts a loop: one gap (scaled time), then a random phrase
// through the phrase player, unless it is limited to an area the player is
// not in; an empty list ends the loop. Stop and Skip end the loop without
// cutting the phrase that sounds. AnimatablePhraseNotification also holds the
// animator's "Talk" on for the length of each phrase it offers.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/sounds/phrase_data.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/triggers/player_trigger.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/presentation/audio/sound_behaviour.h"

namespace game {

class PhraseNotification : public engine::Component, public IStopable {
public:
  using Interfaces = engine::di::Interfaces<IStopable>;

  void Construct(PhrasePlayer& phrasePlayer);
  void AddPhrase(PhraseData* phrase);
  void PlayNotification();

  void Skip() override { AsyncExtensions::TryCancel(_token); }
  void Stop() override { AsyncExtensions::TryCancel(_token); }
  void Dispose() override {
    _isDisposed = true;
    AsyncExtensions::TryCancel(_token);
  }

  template <class V>
  void Fields(V& v) {
    v("_soundPlayer", _soundPlayer);
    v("_priority", _priority);
    v("_phraseGap", _phraseGap);
    v("_phrases", _phrases);
    v("_activateInArea", _activateInArea);
    v("_trigger", _trigger);
  }

protected:
  void OnDestroy() override;
  virtual void DestroyExtension() {}
  virtual void OnPhrasePlay(PhraseData& /*phrase*/) {}

private:
  engine::Task<> Loop(engine::CancellationToken token);

  engine::Ref<SoundBehaviour> _soundPlayer;
  int _priority = 0;
  float _phraseGap = 0;
  std::vector<engine::Ref<PhraseData>> _phrases;
  bool _activateInArea = false;
  engine::Ref<PlayerTrigger> _trigger;
  PhrasePlayer* _phrasePlayer = nullptr;
  CancellationSource _token;
  bool _isDisposed = false;
};

class AnimatablePhraseNotification : public PhraseNotification {
public:
  AnimatablePhraseNotification() { AsyncExtensions::Refresh(_talkToken); }

  template <class V>
  void Fields(V& v) {
    PhraseNotification::Fields(v);
    v("_animator", _animator);
  }

protected:
  void DestroyExtension() override { AsyncExtensions::CancelAndDispose(_talkToken); }
  void OnPhrasePlay(PhraseData& phrase) override;

private:
  engine::Task<> Talk(float seconds, engine::CancellationToken token);

  engine::Ref<engine::Animator> _animator;
  CancellationSource _talkToken;
};

// Scene actions over a notifier; each answers true.
class AddNotificationPhrase : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override {
    if (PhraseNotification* n = _notification.Get()) n->AddPhrase(_phrase.Get());
    return true;
  }
  template <class V>
  void Fields(V& v) {
    v("_notification", _notification);
    v("_phrase", _phrase);
  }

private:
  engine::Ref<PhraseNotification> _notification;
  engine::Ref<PhraseData> _phrase;
};

// An action that calls one method of its notifier, if it is still there.
template <void (PhraseNotification::*Call)()>
class NotificationCall : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override {
    if (PhraseNotification* n = _notification.Get()) (n->*Call)();
    return true;
  }
  template <class V>
  void Fields(V& v) {
    v("_notification", _notification);
  }

private:
  engine::Ref<PhraseNotification> _notification;
};

class StartNotification : public NotificationCall<&PhraseNotification::PlayNotification> {};
class StopNotification : public NotificationCall<&PhraseNotification::Stop> {};

}  // namespace game
