#pragma once
// PhraseData: one voice phrase, a clip and the localisation term of its subtitle.
#include "engine/audio/audio_clip.h"
#include "engine/localization/localized_string.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace game {

class PhraseData : public engine::Asset {
public:
  engine::AudioClip* Clip() const { return _clip.Get(); }
  const engine::localization::LocalizedString& Message() const { return _message; }
  void SetClip(engine::AudioClip* clip) { _clip = clip; }
  void SetMessage(std::string term) { _message.SetTerm(std::move(term)); }

  template <class V>
  void Fields(V& v) {
    v("_clip", _clip);
    v("_message", _message);
  }

private:
  engine::Ref<engine::AudioClip> _clip;
  engine::localization::LocalizedString _message;
};

}  // namespace game
