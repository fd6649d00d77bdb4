#pragma once
// The audio interaction: one-shot sounds for collisions and looping sounds for
// slides and rolls that follow the contact while it lasts and fade out after it
// ends. A result takes a pooled audio source from the pool of its template and
// plays at the record's point; continuous results ease their volume and pitch
// toward the targets of their latest refresh once per physics step.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/curve.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/collision/interaction_data.h"
#include "game/collision/interaction_results.h"
#include "game/collision/pools.h"
#include "game/collision/thudra_material.h"

namespace game {

class AudioInteractionResult;
class IThudraObject;
class ThudraAudioInteraction;

// A pooled scene object that plays results' sounds.
class ThudraAudioSourceBase : public PooledObject {
public:
  virtual int PoolSize() const = 0;
  virtual void SetPoolSize(int size) = 0;
  virtual ObjectPoolFallbackMode PoolFallbackMode() const = 0;
  virtual void SetPoolFallbackMode(ObjectPoolFallbackMode mode) = 0;
  virtual void PlayAudio(const AudioInteractionResult& result, const engine::Vector3& point) = 0;
  virtual void UpdateAudio(float volume, float pitch) = 0;
  virtual void StopAudio() = 0;

protected:
  ThudraAudioSourceBase() = default;
};

// Drives one engine audio source; the source's own volume and pitch (as the
// template sets them) scale every sound. It returns itself to its pool in the
// first frame in which its source no longer plays.
class ThudraAudioSource : public ThudraAudioSourceBase {
public:
  engine::AudioSource* Source() const { return _audioSource.Get(); }
  int PoolSize() const override { return _poolSize; }
  void SetPoolSize(int size) override { _poolSize = size; }
  ObjectPoolFallbackMode PoolFallbackMode() const override { return _poolFallbackMode; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode mode) override { _poolFallbackMode = mode; }

  void PlayAudio(const AudioInteractionResult& result, const engine::Vector3& point) override;
  void UpdateAudio(float volume, float pitch) override;
  void StopAudio() override;

  template <class V>
  void Fields(V& v) {
    v("_audioSource", _audioSource);
    v("_poolSize", _poolSize);
    v("_poolFallbackMode", _poolFallbackMode);
  }

protected:
  void Awake() override;
  void Update() override;

private:
  engine::Ref<engine::AudioSource> _audioSource;
  int _poolSize = 20;
  ObjectPoolFallbackMode _poolFallbackMode = ObjectPoolFallbackMode::LowerPriority;
  float baseVolume = 1;
  float basePitch = 1;
};

// The pool of one audio-source template. All audio pools form one group.
class ThudraAudioPool : public ObjectPool<ThudraAudioSourceBase> {
public:
  using Group = ObjectPoolGroup<ThudraAudioPool, ThudraAudioSourceBase>;
  static Group& poolGroup();

  // Makes the template's pool now (with the template's pool settings) instead of on first use.
  static void PreloadPoolForAudioSource(const engine::TemplateRef<ThudraAudioSourceBase>& t);
  // A source of the result's template playing the result at the point, or null
  // (no template, or no free source and no fallback).
  static ThudraAudioSourceBase* PlayAudio(const AudioInteractionResult& result, const engine::Vector3& point,
                                          std::int32_t priority);

protected:
  void OnDestroy() override;
};

class AudioInteractionResult final : public IContinuousInteractionResult, public IPoolable {
public:
  // Raised when a result starts a sound.
  static engine::Event<AudioInteractionResult&>& OnInteractionProcessed();

  InteractionData OriginalData;
  engine::TemplateRef<ThudraAudioSourceBase> AudioSourceTemplate;
  engine::AudioClip* AudioClip = nullptr;
  bool LoopAudio = false;
  float Volume = 0;
  float Pitch = 1;
  ThudraAudioInteraction* Interaction = nullptr;

  std::int64_t Key() const override { return _key; }
  void SetKey(std::int64_t key) override { _key = key; }
  // The pooled source playing it; null before processing, when none was free, or
  // once a later request took the source over.
  ThudraAudioSourceBase* AudioSource() const { return _heldSource.Get(); }
  float CurrentVolume() const { return currentVolume; }
  float TargetPitch() const { return targetPitch; }
  float CurrentPitch() const { return currentPitch; }

  bool IsValid() const override;
  bool IsAlive() override;
  void Process(IThudraObject* parent) override;
  void StepUpdate() override;
  void KeepAlive(IContinuousInteractionResult& newResult) override;
  void Dispose() override;

  void Retrieve() override { isAvailable = false; }
  void MakeAvailable() override { isAvailable = true; }
  bool IsAvailable() const override { return isAvailable; }

private:
  // Whether the result still drives its source: a source retrieved again since
  // this result took it belongs to its new user, so the result lets it go.
  bool HoldsSource();
  bool IsCollision() const { return OriginalData.InteractionType == InteractionData::InteractionTypeCollision; }

  std::int64_t _key = 0;
  engine::Ref<ThudraAudioSourceBase> _heldSource;
  std::uint32_t _sourceRetrieval = 0;
  float targetVolume = 0, currentVolume = 0, targetPitch = 0, currentPitch = 0;
  IThudraObject* parent = nullptr;
  bool isAvailable = true;
};

class ThudraAudioInteraction : public ThudraInteractionBase {
public:
  enum class CollisionAudioClipSelectionMode { Velocity = 0, Random = 1 };
  ENGINE_NESTED_ENUM(CollisionAudioClipSelectionMode, Velocity, Random)

  static constexpr std::string_view interactionResultPoolKey = "AudioInteractionResult";

  IInteractionResult* GetInteractionResult(const InteractionData& record) override;
  void Preload() override;
  // The speed's share of a refreshed pitch added to the original pitch.
  float UpdatePitch(float originalPitch, const engine::Vector3& velocity) const;

  Range& VelocityRange() { return _velocityRange; }
  Range& RandomPitchRange() { return _randomPitchRange; }
  Range& RandomVolumeRange() { return _randomVolumeRange; }
  bool ScaleVolumeWithVelocity() const { return _scaleVolumeWithVelocity; }
  void SetScaleVolumeWithVelocity(bool scale) { _scaleVolumeWithVelocity = scale; }
  engine::AnimationCurve& VelocityVolumeScaleCurve() { return _velocityVolumeScaleCurve; }
  float CollisionNormalInfluence() const { return _collisionNormalInfluence; }
  void SetCollisionNormalInfluence(float influence) { _collisionNormalInfluence = influence; }
  float SlideVelocityPitchMultiplier() const { return _slideVelocityPitchMultiplier; }
  void SetSlideVelocityPitchMultiplier(float m) { _slideVelocityPitchMultiplier = m; }
  const engine::TemplateRef<ThudraAudioSourceBase>& AudioSourceTemplate() const { return _audioSourceTemplate; }
  void SetAudioSourceTemplate(const engine::TemplateRef<ThudraAudioSourceBase>& t) { _audioSourceTemplate = t; }
  CollisionAudioClipSelectionMode CollisionAudioSelectionMode() const { return _collisionAudioSelectionMode; }
  void SetCollisionAudioSelectionMode(CollisionAudioClipSelectionMode mode) { _collisionAudioSelectionMode = mode; }
  const std::vector<engine::Ref<engine::AudioClip>>& CollisionAudioClips() const { return _collisionAudioClips; }
  void SetCollisionAudioClips(std::vector<engine::Ref<engine::AudioClip>> clips) { _collisionAudioClips = std::move(clips); }
  engine::AudioClip* SlideAudioClip() const { return _slideAudioClip.Get(); }
  void SetSlideAudioClip(engine::AudioClip* clip) { _slideAudioClip = clip; }
  engine::AudioClip* RollAudioClip() const { return _rollAudioClip.Get(); }
  void SetRollAudioClip(engine::AudioClip* clip) { _rollAudioClip = clip; }

  template <class V>
  void Fields(V& v) {
    v("_velocityRange", _velocityRange);
    v("_randomPitchRange", _randomPitchRange);
    v("_randomVolumeRange", _randomVolumeRange);
    v("_scaleVolumeWithVelocity", _scaleVolumeWithVelocity);
    v("_velocityVolumeScaleCurve", _velocityVolumeScaleCurve);
    v("_collisionNormalInfluence", _collisionNormalInfluence);
    v("_slideVelocityPitchMultiplier", _slideVelocityPitchMultiplier);
    v("_audioSourceTemplate", _audioSourceTemplate);
    v("_collisionAudioSelectionMode", _collisionAudioSelectionMode);
    v("_collisionAudioClips", _collisionAudioClips);
    v("_slideAudioClip", _slideAudioClip);
    v("_rollAudioClip", _rollAudioClip);
  }

private:
  float getVolume(float normalizedIntensity) const;
  engine::AudioClip* getAudioClip(std::int32_t interactionType, float normalizedIntensity) const;
  engine::AudioClip* getCollisionAudioClip(float normalizedIntensity) const;
  engine::AudioClip* getRandomCollisionAudioClip() const;

  Range _velocityRange{2, 9};
  Range _randomPitchRange{0.9f, 1.1f};
  Range _randomVolumeRange{0.9f, 1.1f};
  bool _scaleVolumeWithVelocity = true;
  engine::AnimationCurve _velocityVolumeScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _collisionNormalInfluence = 1;
  float _slideVelocityPitchMultiplier = 0.025f;
  engine::TemplateRef<ThudraAudioSourceBase> _audioSourceTemplate;
  CollisionAudioClipSelectionMode _collisionAudioSelectionMode = CollisionAudioClipSelectionMode::Velocity;
  std::vector<engine::Ref<engine::AudioClip>> _collisionAudioClips;
  engine::Ref<engine::AudioClip> _slideAudioClip;
  engine::Ref<engine::AudioClip> _rollAudioClip;
};

}  // namespace game
