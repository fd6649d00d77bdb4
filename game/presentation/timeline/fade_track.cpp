/*
 * Turns fade clips into the alpha of a bound UI graphic. CreateBehaviour resolves the clip's
 * chosen source against the director and stores it in a FadeBehaviour; on each frame the mixer
 * asks the weighted behaviours for GetMaxAlpha. The source object is fixed at creation, but its
 * alpha is read anew on each call, so a changing source shows through.
 */
#include "game/presentation/timeline/fade_track.h"

#include "engine/scene/game_object.h"

namespace game::Utils::Timeline {

std::unique_ptr<engine::PlayableBehaviour> FadeClip::CreateBehaviour(engine::PlayableDirector& director) {
  auto behaviour = std::make_unique<FadeBehaviour>();
  switch (_from) {
    case TagetAplhaSetter::Number:
      behaviour->SetNumber(_targetAlpha);
      break;
    case TagetAplhaSetter::Graphic:
      behaviour->SetGraphic(_graphic.Resolve(director));
      break;
    case TagetAplhaSetter::Fader:
      behaviour->SetFader(_fader.Resolve(director));
      break;
    case TagetAplhaSetter::Settings:
      behaviour->SetNumber(_settings.Resolve(director));
      break;
  }
  return behaviour;
}

void FadeBehaviour::SetNumber(float alpha) {
  _from = TagetAplhaSetter::Number;
  _targetAlpha = alpha;
}

void FadeBehaviour::SetGraphic(engine::ui::Graphic* graphic) {
  _from = TagetAplhaSetter::Graphic;
  _graphic = graphic;
}

void FadeBehaviour::SetFader(SwitchButtonFade* fader) {
  _from = TagetAplhaSetter::Fader;
  _fader = fader;
}

// Shares its name with the float setter, so the argument's type alone picks the source; a literal
// 0 would be ambiguous between the two.
void FadeBehaviour::SetNumber(SettingsTransparencyGetter* settings) {
  _from = TagetAplhaSetter::Settings;
  _settings = settings;
}

float FadeBehaviour::GetMaxAlpha() const {
  switch (_from) {
    case TagetAplhaSetter::Number:
      return _targetAlpha;
    case TagetAplhaSetter::Graphic:
      return _graphic ? _graphic->Alpha() : _targetAlpha;
    case TagetAplhaSetter::Fader:
      return _fader ? _fader->FadeIn() : _targetAlpha;
    case TagetAplhaSetter::Settings:
      return _settings ? _settings->Opacity() : _targetAlpha;
  }
  // Reached only when _from holds a value outside the four cases.
  return 0;
}

std::unique_ptr<engine::PlayableBehaviour> FadeTrack::CreateTrackMixer(engine::PlayableDirector&, engine::GameObject*,
                                                                       int) {
  return std::make_unique<FadeTrackMixer>();
}

void FadeTrackMixer::ProcessFrame(const engine::FrameData& frame, std::span<const engine::MixerInput> inputs) {
  auto* graphic = frame.boundObject ? frame.boundObject->GetComponent<engine::ui::Graphic>() : nullptr;
  if (!graphic) return;
  float alpha = 0;
  for (const engine::MixerInput& input : inputs) {
    if (input.weight <= 0) continue;
    // A clip without a fade asset counts as one of no strength.
    const auto* behaviour = input.As<FadeBehaviour>();
    // Assigned, not added: weights 0.5 and 0.25 on strengths 1 and 0.8 give 0.25 × 0.8 = 0.2, from
    // the later input.
    alpha = input.weight * (behaviour ? behaviour->GetMaxAlpha() : 0);
  }
  graphic->SetAlpha(alpha);
}

}  // namespace game::Utils::Timeline
