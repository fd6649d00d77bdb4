/*
 * Drives the cat's animator from two looping routines, one for the mood and one for its variant,
 * which share a single cancellation source. Aggression cancels that source and sets its own mood;
 * calming down makes a new source and starts both loops afresh. _currentState remembers which
 * animator boolean is set, so that the next change can clear it, whoever makes that change.
 */
#include "game/world/targets/cat_behaviour.h"

#include <memory>

#include "engine/async/awaitables.h"
#include "engine/core/random.h"

namespace game {
namespace {

// The fraction of a millisecond is dropped: 0.25 gives 250, 0.0005 gives 0.
int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000); }

}  // namespace

void CatBehaviour::OnEnable() {
  // Set before the routines start, since RandomStates tests it before its first pass and would end
  // at once on false.
  _isRandomState = true;
  _currentState = Idle;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(Idle, true);
  StartMoodRoutines();
}

void CatBehaviour::OnDestroy() { StopMoodRoutines(); }

void CatBehaviour::StartMoodRoutines() {
  StopMoodRoutines();
  // Linked to RoutineToken, so the loops end when either that token or this source is cancelled.
  _routines = std::make_unique<engine::CancellationTokenSource>(engine::CancellationTokenSource::CreateLinked(RoutineToken()));
  const engine::CancellationToken token = _routines->Token();
  StartRoutine(RandomStates(token));
  StartRoutine(Variants(token));
}

engine::Task<> CatBehaviour::RandomStates(engine::CancellationToken token) {
  while (_isRandomState) {
    const float wait = engine::Random::Range(_minStateTime, _maxStateTime);
    ChangeState(GetRandomState());
    co_await engine::Delay(Milliseconds(wait), token);
  }
}

engine::Task<> CatBehaviour::Variants(engine::CancellationToken token) {
  for (;;) {
    const float delay = engine::Random::Range(_minStateVariantDelay, _maxStateVariantDelay);
    // The draw is 0 or 1, one value for each variant.
    ChangeVariant(engine::Random::Range(0, 2));
    co_await engine::Delay(Milliseconds(delay), token);
  }
}

std::string CatBehaviour::GetRandomState() { return engine::Random::Range(0, 2) == 1 ? Lie : Idle; }

void CatBehaviour::ChangeState(const std::string& state) {
  if (engine::Animator* animator = _animator.Get()) {
    // The old boolean is cleared before the new one is set. When the same mood is drawn twice,
    // Idle goes false and then true; the reverse order would leave it false.
    if (!_currentState.empty()) animator->SetBool(_currentState, false);
    animator->SetBool(state, true);
  }
  _currentState = state;
}

void CatBehaviour::ChangeVariant(int variant) {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetInteger(StateVariant, variant);
  animator->SetTrigger(ChangeVariantTrigger);
}

void CatBehaviour::PlayAgression() {
  // Stopped first, so that no waiting loop wakes later and replaces the aggressive mood.
  StopMoodRoutines();
  ChangeState(Agression);
  _isRandomState = false;
  _isAgressive = true;
}

void CatBehaviour::StopAgression() {
  _isRandomState = true;
  _isAgressive = false;
  // The Agression boolean is still set at this point; the first ChangeState of the new
  // RandomStates clears it through _currentState.
  StartMoodRoutines();
}

void CatBehaviour::PlayHitAnimation() {
  if (engine::Animator* animator = _animator.Get();
      animator && animator->GetCurrentAnimatorStateInfo(0).IsName(AGRESSION_LOOP_NAME))
    PlayOnSource(_hitSound.Get());
  // The variant changes on every hit, even when the sound is skipped.
  ChangeVariant(engine::Random::Range(0, 2));
}

void CatBehaviour::PlayAgressionSound() {
  if (_isAgressive) PlayOnSource(_agressionSound.Get());
}

void CatBehaviour::PlayOnSource(engine::AudioClip* clip) {
  if (engine::AudioSource* source = _catAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace game
