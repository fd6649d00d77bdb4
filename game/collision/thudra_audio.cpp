/*
 * Turns contact records into sounds, from choosing a clip to handing the audio source back. The
 * interaction asset filters a record and fills a pooled result with clip, volume and pitch;
 * processing the result takes a source from the pool of its template and starts it. Slides and
 * rolls then live on: a refresh sets new targets, and each physics step eases the source toward
 * them. A source can be taken over by another result at any time, so a result checks the retrieval
 * count it stored before it touches its source.
 */
#include "game/collision/thudra_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/collision/engine_local.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_objects.h"

namespace game {

using engine::Vector3;

namespace {
// Lands exactly on the target once within maxDelta, so it cannot overshoot or hover: 0.5 toward 0
// by 0.02 gives 0.48, and 0.01 toward 0 gives 0. IsAlive relies on that exact 0 to see that a fade
// has ended.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

// ---------------------------------------------------------------- pooled source

void ThudraAudioSource::Awake() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) {
    engine::Log::Error("ThudraAudioSource {0} has no _audioSource; it plays nothing", gameObject().Name());
    return;
  }
  // Read once here because PlayAudio and UpdateAudio overwrite the source's own values; reading
  // them later would scale an already scaled volume.
  baseVolume = source->Volume();
  basePitch = source->Pitch();
}

void ThudraAudioSource::Update() {
  engine::AudioSource* source = _audioSource.Get();
  // A missing source counts as not playing, so an object in use without one is freed on its next
  // update. A looping clip keeps playing until StopAudio, and the update after that returns the
  // object.
  if (!IsAvailable() && !(source && source->IsPlaying())) MakeAvailable();
}

void ThudraAudioSource::PlayAudio(const AudioInteractionResult& result, const Vector3& point) {
  transform().SetPosition(point);
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->SetLoop(result.LoopAudio);
  source->SetClip(result.AudioClip);
  source->SetVolume(result.Volume * baseVolume);
  // A negative product is cut to 0 rather than passed on; UpdateAudio applies the same floor.
  source->SetPitch(std::max(0.0f, result.Pitch * basePitch));
  source->Play();
}

// Both arguments are factors on the base values, not final settings: with a baseVolume of 0.8, a
// volume of 0.5 sets 0.4.
void ThudraAudioSource::UpdateAudio(float volume, float pitch) {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->SetVolume(baseVolume * volume);
  source->SetPitch(std::max(0.0f, basePitch * pitch));
}

void ThudraAudioSource::StopAudio() {
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

// ---------------------------------------------------------------- pools

ThudraAudioPool::Group& ThudraAudioPool::poolGroup() { return EngineLocal<Group>(); }

void ThudraAudioPool::PreloadPoolForAudioSource(const engine::TemplateRef<ThudraAudioSourceBase>& t) {
  ThudraAudioPool* pool = nullptr;
  // Called for its side effect of creating the pool; the returned pointer is not needed.
  poolGroup().GetOrCreatePool(t, pool);
}

ThudraAudioSourceBase* ThudraAudioPool::PlayAudio(const AudioInteractionResult& result, const Vector3& point,
                                                  std::int32_t priority) {
  ThudraAudioSourceBase* source = poolGroup().Take(result.AudioSourceTemplate, priority);
  if (source) source->PlayAudio(result, point);
  return source;
}

void ThudraAudioPool::OnDestroy() {
  ObjectPool<ThudraAudioSourceBase>::OnDestroy();
  poolGroup().Remove(*this);
}

// ---------------------------------------------------------------- results

engine::Event<AudioInteractionResult&>& AudioInteractionResult::OnInteractionProcessed() {
  return EngineLocal<engine::Event<AudioInteractionResult&>>();
}

// The limit is exclusive, so a volume of exactly 0.01 is invalid. A normalized intensity of 0 on
// the default linear curve gives volume 0, and so an invalid result.
bool AudioInteractionResult::IsValid() const { return Volume > 0.01f && AudioClip && AudioSourceTemplate; }

bool AudioInteractionResult::HoldsSource() {
  ThudraAudioSourceBase* source = _heldSource.Get();
  // If the result took the source at count 7 and it has since been retrieved again, the counts
  // differ and the reference is dropped. Without this test the result would move, fade or stop a
  // sound that belongs to another.
  if (source && source->RetrievalCount() != _sourceRetrieval) {
    _heldSource = nullptr;
    source = nullptr;
  }
  return source != nullptr;
}

// Stays true through the fade: the target is already 0 then, but currentVolume is still above it.
// A processed collision is not alive, since Dispose has cleared its source.
bool AudioInteractionResult::IsAlive() { return (targetVolume > 0 || currentVolume > 0) && HoldsSource(); }

void AudioInteractionResult::Process(IThudraObject* p) {
  parent = p;
  ThudraAudioSourceBase* source = ThudraAudioPool::PlayAudio(
      *this, OriginalData.Point, InteractionResultExtensions::GetPriority(OriginalData.PriorityOverride, parent));
  _heldSource = source;
  if (source) {
    _sourceRetrieval = source->RetrievalCount();
    // Current and target start equal, so the sound begins at its full volume and pitch instead of
    // easing in.
    targetVolume = currentVolume = Volume;
    targetPitch = currentPitch = Pitch;
    // Raised only when a source was found, and before a collision is disposed, so listeners still
    // see its clip and template.
    auto& processed = OnInteractionProcessed();
    if (!processed.Empty()) processed.Raise(*this);
  }
  // A one-shot sound plays on in its source, which frees itself when the clip ends.
  if (IsCollision()) Dispose();
}

void AudioInteractionResult::StepUpdate() {
  if (!HoldsSource()) return;
  // The fixed step doubles as the largest change, which makes the rate one unit per second: a
  // volume of 0.9 that is no longer refreshed takes about 0.9 seconds to fall silent.
  float step = engine::Time::FixedDeltaTime();
  currentVolume = MoveTowards(currentVolume, targetVolume, step);
  currentPitch = MoveTowards(currentPitch, targetPitch, step);
  _heldSource->UpdateAudio(currentVolume, currentPitch);
  // A sound that is not refreshed before the next step fades toward silence.
  targetVolume = 0;
}

void AudioInteractionResult::KeepAlive(IContinuousInteractionResult& newResult) {
  auto* newer = dynamic_cast<AudioInteractionResult*>(&newResult);
  if (!newer || !HoldsSource()) return;
  // Only the targets change here; StepUpdate moves the current values, so a sudden change in the
  // contact is not heard as a jump.
  targetVolume = newer->Volume;
  // Starts from this result's own Pitch, not the newer one's, so the random pitch drawn at the
  // start holds for the whole contact.
  targetPitch = Interaction ? Interaction->UpdatePitch(Pitch, newer->OriginalData.Velocity) : Pitch;
  _heldSource->transform().SetPosition(newer->OriginalData.Point);
}

void AudioInteractionResult::Dispose() {
  // Must run before the reference is cleared. A collision is let go without a stop so its clip can
  // finish, and HoldsSource keeps a source that has moved on to another result from being
  // silenced.
  if (!IsCollision() && HoldsSource()) _heldSource->StopAudio();
  AudioSourceTemplate = {};
  _heldSource = nullptr;
  AudioClip = nullptr;
  Interaction = nullptr;
  parent = nullptr;
  isAvailable = true;
}

// ---------------------------------------------------------------- interaction asset

IInteractionResult* ThudraAudioInteraction::GetInteractionResult(const InteractionData& record) {
  // Intensity and key are checked before the pool is asked, so a record that fails either does not
  // use up a pooled result.
  float intensity = ThudraInteractionUtilities::GetCollisionIntensity(record, _collisionNormalInfluence);
  if (intensity < _velocityRange.Min) return nullptr;
  std::int64_t key = 0;
  if (!ThudraInteractionUtilities::GetKeyAndValidate(record, *this, key)) return nullptr;
  AudioInteractionResult* result = nullptr;
  if (!ThudraManagerInstance::TryGetInteractionResultFromPool(interactionResultPoolKey, result)) return nullptr;
  result->OriginalData = record;
  result->LoopAudio = record.InteractionType == InteractionData::InteractionTypeSlide ||
                      record.InteractionType == InteractionData::InteractionTypeRoll;
  result->Interaction = this;
  result->AudioSourceTemplate = _audioSourceTemplate;
  float n = _velocityRange.Normalize(intensity);
  // The random draws come in this order: clip (random mode), volume, pitch.
  result->AudioClip = getAudioClip(record.InteractionType, n);
  // CompositionValue scales the drawn volume: 0.8 with a value of 0.5 gives 0.4. A small value can
  // push the result under the limit in IsValid.
  result->Volume = getVolume(n) * record.CompositionValue;
  result->SetKey(key);
  result->Pitch = _randomPitchRange.RandomInRange();
  return result;
}

void ThudraAudioInteraction::Preload() {
  ThudraAudioPool::PreloadPoolForAudioSource(_audioSourceTemplate);
  ThudraManagerInstance::CreateInteractionResultPool<AudioInteractionResult>(interactionResultPoolKey);
}

float ThudraAudioInteraction::UpdatePitch(float originalPitch, const Vector3& velocity) const {
  // Uses speed alone, so direction does not matter: at speed 4 with the default multiplier, a
  // pitch of 1 becomes 1.1. At rest the original pitch is returned.
  return engine::math::Magnitude(velocity) * _slideVelocityPitchMultiplier + originalPitch;
}

float ThudraAudioInteraction::getVolume(float normalizedIntensity) const {
  // Either path makes exactly one random draw, so this setting does not shift the draws that
  // follow.
  if (!_scaleVolumeWithVelocity) return _randomVolumeRange.RandomInRange();
  float scale = _velocityVolumeScaleCurve.Evaluate(normalizedIntensity);
  return scale * _randomVolumeRange.RandomInRange();
}

engine::AudioClip* ThudraAudioInteraction::getAudioClip(std::int32_t interactionType, float normalizedIntensity) const {
  switch (interactionType) {
    case InteractionData::InteractionTypeCollision: return getCollisionAudioClip(normalizedIntensity);
    case InteractionData::InteractionTypeSlide: return _slideAudioClip.Get();
    case InteractionData::InteractionTypeRoll: return _rollAudioClip.Get();
    // An unknown type gets no clip, which makes the result invalid.
    default: return nullptr;
  }
}

engine::AudioClip* ThudraAudioInteraction::getCollisionAudioClip(float normalizedIntensity) const {
  // Has to come first: with no clips, size() - 1 below would wrap around to a huge index.
  if (_collisionAudioClips.empty()) return nullptr;
  if (_collisionAudioSelectionMode == CollisionAudioClipSelectionMode::Random) return getRandomCollisionAudioClip();
  float n = std::clamp(normalizedIntensity, 0.0f, 1.0f);
  // The cast rounds down. With four clips, 0.5 gives 1.5 and picks index 1, while index 3 is
  // reached only at 1. The clamp above keeps the index inside the list.
  auto index = static_cast<std::size_t>(n * static_cast<float>(_collisionAudioClips.size() - 1));
  return _collisionAudioClips[index].Get();
}

engine::AudioClip* ThudraAudioInteraction::getRandomCollisionAudioClip() const {
  // Needs a list that is not empty, which the caller has checked, and an upper bound that Range
  // leaves out, since size() is one past the last clip.
  int index = engine::Random::Range(0, static_cast<int>(_collisionAudioClips.size()));
  return _collisionAudioClips[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
