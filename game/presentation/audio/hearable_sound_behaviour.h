#pragma once
// HearableSoundBehaviour: a noise source that the antagonist can hear. Each
// TryInvoke reports one noise at the behaviour's own position (not a contact
// point) with its radius and priority, to the scene's hearing when it has one.
// Stand-in that counts its noises; later work replaces it with the real emitter.
#include <cstdint>

#include "engine/scene/component.h"
#include "game/base/contracts/hearing.h"

namespace game {

class HearableSoundBehaviour : public engine::Component, public IHearableSound {
public:
  void Construct(IAntagonistEars* antagonistEars) { _antagonistEars = antagonistEars; }

  // Reports one noise; always true.
  bool TryInvoke() override;

  float SoundRadius() const { return _soundRadius; }
  int SoundPriority() const { return _soundPriority; }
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
