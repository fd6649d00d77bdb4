#pragma once
// The subtitle timeline track: its clips name a localisation term and a text
// widget; the mixer gives the bound Localize component the term of the last
// clip with weight and sets that clip's text alpha to the sum of the weights.
#include <memory>
#include <string>

#include "engine/localization/localize.h"
#include "engine/localization/localized_string.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/text.h"

namespace game {

class SubtitleBehaviour : public engine::PlayableBehaviour {
public:
  engine::ui::Text* TMP = nullptr;
  std::string Term;
  void SetAlpha(float alpha) {
    if (TMP) TMP->SetAlpha(alpha);
  }
};

class SubtitleClip : public engine::PlayableAsset {
public:
  std::unique_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director) override;

  template <class V>
  void Fields(V& v) {
    v("_localizedString", _localizedString);
    v("_tmp", _tmp);
  }

private:
  engine::localization::LocalizedString _localizedString;
  engine::ExposedReference<engine::ui::Text> _tmp;
};

class SubtitleTrackMixer : public engine::PlayableBehaviour {
public:
  void ProcessFrame(const engine::FrameData& frame, std::span<const engine::MixerInput> inputs) override;
};

class SubtitleTrack : public engine::TrackAsset {
public:
  std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                              engine::GameObject* boundObject,
                                                              int inputCount) override;
  template <class V>
  void Fields(V& v) {
    engine::TrackAsset::Fields(v);
  }
};

}  // namespace game
