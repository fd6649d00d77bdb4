#pragma once
// HearableSoundBehaviour: a noise the antagonist can hear, as a scene action
// (it sits in IEvent lists) and as the collision triggers' hearable sound. Each
// TryInvoke reports one noise of its radius and priority at its own world
// position to the scene's hearing, when the scene has one.
#include <cstdint>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/base/contracts/hearing.h"
#include "game/base/contracts/scene_event.h"

namespace game {

class HearableSoundBehaviour : public engine::Component, public IHearableSound, public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IHearableSound, IEvent>;

  void Construct(IAntagonistEars* antagonistEars) { _antagonistEars = antagonistEars; }

  // Reports one noise; always true.
  bool TryInvoke() override;

  float SoundRadius() const { return _soundRadius; }
  int SoundPriority() const { return _soundPriority; }
  // How many noises it has reported.
  std::int64_t InvokeCount() const { return _invokeCount; }

  template <class V>
  void Fields(V& v) {
    v("_soundRadius", _soundRadius);
    v("_soundPriority", _soundPriority);
  }

private:
  float _soundRadius = 5;
  int _soundPriority = 0;
  IAntagonistEars* _antagonistEars = nullptr;
  std::int64_t _invokeCount = 0;
};

}  // namespace game
