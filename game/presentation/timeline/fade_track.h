#pragma once
// The timeline track that fades a UI graphic. Each clip names where its full
// strength comes from (TagetAplhaSetter): a number of its own, the alpha a graphic
// has now, a HUD button's fade-in alpha, or the HUD opacity of the options. The
// mixer gives the bound graphic the last clip with weight: alpha = weight × that
// clip's strength (clips are not summed; between clips the graphic is clear).
#include <memory>
#include <span>

#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/graphic.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "game/core/settings/settings_transparency_getter.h"

namespace game::Utils::Timeline {

class FadeClip : public engine::PlayableAsset {
public:
  enum class TagetAplhaSetter { Number = 0, Graphic = 1, Fader = 2, Settings = 3 };

  // Number: the behaviour takes this clip's alpha; the others resolve their
  // scene reference and leave the behaviour's alpha at 0.
  std::unique_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director) override;

  template <class V>
  void Fields(V& v) {
    v("_from", _from);
    v("_targetAlpha", _targetAlpha);
    v("_graphic", _graphic);
    v("_fader", _fader);
    v("_settings", _settings);
  }

private:
  TagetAplhaSetter _from = TagetAplhaSetter::Number;
  float _targetAlpha = 1;
  engine::ExposedReference<engine::ui::Graphic> _graphic;
  engine::ExposedReference<SwitchButtonFade> _fader;
  engine::ExposedReference<SettingsTransparencyGetter> _settings;
};

ENGINE_ENUM(FadeClip::TagetAplhaSetter, Number, Graphic, Fader, Settings)

class FadeBehaviour : public engine::PlayableBehaviour {
public:
  using TagetAplhaSetter = FadeClip::TagetAplhaSetter;

  void SetNumber(float alpha);
  void SetGraphic(engine::ui::Graphic* graphic);
  void SetFader(SwitchButtonFade* fader);
  // The HUD opacity as the source (the overload keeps the name).
  void SetNumber(SettingsTransparencyGetter* settings);

  // The clip's full strength: the number, the graphic's alpha now, the fader's
  // fade-in alpha or the HUD opacity; _targetAlpha when that object is missing.
  float GetMaxAlpha() const;

private:
  TagetAplhaSetter _from = TagetAplhaSetter::Number;
  float _targetAlpha = 0;
  engine::Ref<engine::ui::Graphic> _graphic;
  engine::Ref<SwitchButtonFade> _fader;
  engine::Ref<SettingsTransparencyGetter> _settings;
};

class FadeTrackMixer : public engine::PlayableBehaviour {
public:
  // Nothing when the bound object is not a graphic or is gone.
  void ProcessFrame(const engine::FrameData& frame, std::span<const engine::MixerInput> inputs) override;
};

class FadeTrack : public engine::TrackAsset {
public:
  std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                              engine::GameObject* boundObject,
                                                              int inputCount) override;
  template <class V>
  void Fields(V& v) {
    engine::TrackAsset::Fields(v);
  }
};

}  // namespace game::Utils::Timeline
