/*
 * Keeps the tuning values of a difficulty in one asset and gathers four such assets in another. A
 * visitor passed to Fields receives every value under a string key and can fill it; the rest of
 * the program reads through const getters. The four references must be filled before their getters
 * are used, because those dereference without a check.
 */
#pragma once
// The tuning of each difficulty, and the asset that holds the four of them.
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"
#include "game/base/settings/game_enums.h"

namespace game {

// There are no setters, so new values come in through Fields. Nothing here checks ranges or
// relates one value to another.
class DifficultySettings : public engine::Asset {
public:
  bool CanSeePlayer() const { return _canSeePlayer; }
  bool AdsByTimer() const { return _adsByTimer; }
  // Reads `_lifes`; the getter and the key differ in name, so search for both when changing
  // either.
  int MaxLifes() const { return _lifes; }
  int AdditionalLifes() const { return _additionalLifes; }
  int AntagonistIdleDelay() const { return antagonistIdleDelay; }
  int AntagonistStunDelay() const { return antagonistStunDelay; }
  float AntagonistPatrolSpeed() const { return antagonistPatrolSpeed; }
  float AntagonistChaseSpeed() const { return antagonistChaseSpeed; }
  float AntagonistHearDistance() const { return antagonistHearDistance; }
  float AntagonistLookDistance() const { return antagonistLookDistance; }
  float AntagonistLookAngle() const { return antagonistLookAngle; }
  float SigthSpeed() const { return _sigthSpeed; }
  // This getter and SpotHideChance read members whose names start with `_saw`, and
  // DelaySeeDistance reads one ending in `After`. The keys in Fields follow the members, not the
  // getters.
  float SpotChanceDistance() const { return _sawChanceDistanceAfter; }
  int SpotHideChance() const { return _sawHideChance; }
  int GetFromShelterChance() const { return _getFromShelterChance; }
  float DelaySeeDistance() const { return _delaySeeDistanceAfter; }

  // The strings are the contract with stored data. A visitor that matches by name, as the save
  // reader does, treats a renamed key as unknown and leaves the member at its default.
  template <class V>
  void Fields(V& v) {
    v("_canSeePlayer", _canSeePlayer);
    v("_adsByTimer", _adsByTimer);
    v("_lifes", _lifes);
    v("_additionalLifes", _additionalLifes);
    v("antagonistIdleDelay", antagonistIdleDelay);
    v("antagonistStunDelay", antagonistStunDelay);
    v("antagonistPatrolSpeed", antagonistPatrolSpeed);
    v("antagonistChaseSpeed", antagonistChaseSpeed);
    v("antagonistHearDistance", antagonistHearDistance);
    v("antagonistLookDistance", antagonistLookDistance);
    v("antagonistLookAngle", antagonistLookAngle);
    v("_sigthSpeed", _sigthSpeed);
    v("_sawChanceDistanceAfter", _sawChanceDistanceAfter);
    v("_sawHideChance", _sawHideChance);
    v("_getFromShelterChance", _getFromShelterChance);
    v("_delaySeeDistanceAfter", _delaySeeDistanceAfter);
  }

private:
  bool _canSeePlayer = false;
  bool _adsByTimer = false;
  int _lifes = 0;
  int _additionalLifes = 0;
  int antagonistIdleDelay = 0;
  int antagonistStunDelay = 0;
  float antagonistPatrolSpeed = 0;
  float antagonistChaseSpeed = 0;
  float antagonistHearDistance = 0;
  float antagonistLookDistance = 0;
  float antagonistLookAngle = 0;
  // The one number here that does not default to zero.
  float _sigthSpeed = 1;
  float _sawChanceDistanceAfter = 0;
  int _sawHideChance = 0;
  int _getFromShelterChance = 0;
  float _delaySeeDistanceAfter = 0;
};

// Maps no Difficulty value to its settings itself: the caller picks the getter.
class DifficultyData : public engine::Asset {
public:
  // Returns a reference into the referred asset, not a copy, so it must not outlive that asset.
  const DifficultySettings& Ghost() const { return *_ghost; }
  const DifficultySettings& Low() const { return *_low; }
  const DifficultySettings& Medium() const { return *_medium; }
  const DifficultySettings& Hard() const { return *_hard; }

  // Every difficulty needs its settings: content without one is rejected.
  void OnLoaded() override;

  template <class V>
  void Fields(V& v) {
    v("_ghost", _ghost);
    v("_low", _low);
    v("_medium", _medium);
    v("_hard", _hard);
  }

private:
  engine::Ref<DifficultySettings> _ghost, _low, _medium, _hard;
};

}  // namespace game
