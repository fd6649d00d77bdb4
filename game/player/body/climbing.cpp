/*
 * Keeps a character's climbing state and lets ladders switch it. A Ladder's trigger looks for
 * IClimbing on the entering object and passes it directions and a surface, then stops the climb on
 * exit. Apart from that, the character's own trigger calls track the peak volumes it is in.
 */
#include "game/player/body/climbing.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/project_settings.h"

namespace game {

bool ClimbingData::TryGetRandomStepSound(engine::AudioClip*& clip) const {
  // Cleared first, so without a surface the caller gets null along with false.
  clip = nullptr;
  const SurfaceData* surface = _surface.Get();
  return surface && surface->TryGetRandomStepSound(clip);
}

// ---------------------------------------------------------------- climbing state

void CharacterClimbing::StartClimb(const game::ClimbingData& data) {
  _climbingData = data;
  _isClimbing = true;
  // Raised last, so listeners see the new state; after StopClimb they find no climbing data.
  _onClimbingStart.Raise();
}

void CharacterClimbing::StopClimb() {
  _climbingData.reset();
  _isClimbing = false;
  _onClimbingStop.Raise();
}

bool CharacterClimbing::IsPeak(const engine::Collider& other) {
  return other.gameObject().Layer() == engine::LayerMask::NameToLayer("ClimbingPeak");
}

void CharacterClimbing::ForgetGonePeaks() {
  std::erase_if(_peaks, [](const engine::Ref<engine::GameObject>& peak) { return !peak; });
}

void CharacterClimbing::OnTriggerEnter(engine::Collider& other) {
  if (!IsPeak(other)) return;
  ForgetGonePeaks();
  engine::GameObject* volume = &other.gameObject();
  // An object is listed once however many of its colliders enter, so a single exit removes it.
  if (std::find(_peaks.begin(), _peaks.end(), volume) != _peaks.end()) return;
  _peaks.emplace_back(volume);
  _isClimbingPeak = true;
}

void CharacterClimbing::OnTriggerExit(engine::Collider& other) {
  if (!IsPeak(other)) return;
  engine::GameObject* volume = &other.gameObject();
  // Peaks that are gone are dropped too, or they would keep the flag set.
  std::erase_if(_peaks, [volume](const engine::Ref<engine::GameObject>& peak) { return !peak || peak == volume; });
  if (_peaks.empty()) _isClimbingPeak = false;
}

// ---------------------------------------------------------------- ladder

game::ClimbingData Ladder::MakeClimbingData() const {
  // Directions are offsets from the zero point, not normalized here: zero at (1, 0, 0) and up at
  // (1, 2, 0) give (0, 2, 0). All four points must be set.
  const engine::Vector3 zero = _zeroPoint->Position();
  return game::ClimbingData(_normal->Position() - zero, _forward->Position() - zero, _up->Position() - zero,
                            _surfaceData.Get());
}

void Ladder::OnTriggerEnter(engine::Collider& other) {
  if (auto* climbing = other.gameObject().GetComponent<IClimbing>()) climbing->StartClimb(MakeClimbingData());
}

void Ladder::OnTriggerExit(engine::Collider& other) {
  if (auto* climbing = other.gameObject().GetComponent<IClimbing>()) climbing->StopClimb();
}

}  // namespace game
