/*
 * Each clip becomes a SubtitleBehaviour carrying its term and the text widget resolved through the
 * director. On each frame the mixer picks one of these behaviours and writes its term to the bound
 * object's Localize. Without that component, or without inputs, nothing changes.
 */
#include "game/presentation/audio/subtitle_track.h"

#include "engine/scene/game_object.h"

namespace game {

std::unique_ptr<engine::PlayableBehaviour> SubtitleClip::CreateBehaviour(engine::PlayableDirector& director) {
  auto behaviour = std::make_unique<SubtitleBehaviour>();
  behaviour->Term = _localizedString.Term();
  behaviour->TMP = _tmp.Resolve(director);
  return behaviour;
}

std::unique_ptr<engine::PlayableBehaviour> SubtitleTrack::CreateTrackMixer(engine::PlayableDirector&,
                                                                           engine::GameObject*, int) {
  return std::make_unique<SubtitleTrackMixer>();
}

void SubtitleTrackMixer::ProcessFrame(const engine::FrameData& frame, std::span<const engine::MixerInput> inputs) {
  auto* localize = frame.boundObject ? frame.boundObject->GetComponent<engine::localization::Localize>() : nullptr;
  if (!localize || inputs.empty()) return;
  // Input 0 is the starting choice even at weight 0, so its term stands when no later input has
  // weight.
  auto* behaviour = inputs[0].As<SubtitleBehaviour>();
  float total = inputs[0].weight;
  std::string term = behaviour ? behaviour->Term : std::string();
  for (std::size_t i = 1; i < inputs.size(); ++i) {
    if (inputs[i].weight <= 0) continue;
    if (auto* b = inputs[i].As<SubtitleBehaviour>()) {
      behaviour = b;
      term = b->Term;
    }
    total += inputs[i].weight;
  }
  // Weights of 0.25 and 0.75 give the later clip's text an alpha of 1; the earlier clip's text is
  // not touched.
  if (behaviour) behaviour->SetAlpha(total);
  localize->SetTerm(term);
}

}  // namespace game
