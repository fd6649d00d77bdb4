#pragma once
// The antagonist's attentiveness: four levels, each a data asset with the
// multipliers it applies to the antagonist's numbers, its own timer and where it
// leads when the antagonist enters an enemy state; AttentivenessStates is the
// table of the four, kept in the attentiveness installer asset.
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"
#include "game/antagonist/enemy_state.h"

namespace game {

enum class AttentivenessType : std::int32_t { Low = 0, Suspicion = 1, Chasing = 2, Searching = 3 };
ENGINE_ENUM(AttentivenessType, Low, Suspicion, Chasing, Searching)

class Attentiveness : public engine::Asset {
public:
  float SpeedMultyplayer() const { return _speedMultyplayer; }
  float HearMultyplayer() const { return _hearMultyplayer; }
  float LookMultyplayer() const { return _lookMultyplayer; }
  float SightSpeedMultyplayer() const { return _sightSpeedMultyplayer; }
  float SphereMultiplayer() const { return _sphereMultiplayer; }
  bool UpdateTimer() const { return _updateTimer; }
  float TimeToTransition() const { return _timeToTransition; }
  AttentivenessType EndTimeTransition() const { return _endTimeTransition; }
  // The level entered with `state`; false when the map has no entry for it.
  bool TryTransitionBy(EnemyState state, AttentivenessType& type) const {
    const AttentivenessType* found = _transitionsByEnemy.TryGet(state);
    if (found) type = *found;
    return found != nullptr;
  }

  // For levels made in code.
  engine::OrderedMap<EnemyState, AttentivenessType>& TransitionsByEnemy() { return _transitionsByEnemy; }
  void SetMultipliers(float speed, float hear, float look, float sightSpeed, float sphere) {
    _speedMultyplayer = speed;
    _hearMultyplayer = hear;
    _lookMultyplayer = look;
    _sightSpeedMultyplayer = sightSpeed;
    _sphereMultiplayer = sphere;
  }
  void SetTimer(bool update, float time, AttentivenessType end) {
    _updateTimer = update;
    _timeToTransition = time;
    _endTimeTransition = end;
  }

  template <class V>
  void Fields(V& v) {
    v("_speedMultyplayer", _speedMultyplayer);
    v("_hearMultyplayer", _hearMultyplayer);
    v("_lookMultyplayer", _lookMultyplayer);
    v("_sightSpeedMultyplayer", _sightSpeedMultyplayer);
    v("_sphereMultiplayer", _sphereMultiplayer);
    v("_updateTimer", _updateTimer);
    v("_timeToTransition", _timeToTransition);
    v("_endTimeTransition", _endTimeTransition);
    v("_transitionsByEnemy", _transitionsByEnemy);
  }

private:
  float _speedMultyplayer = 1;
  float _hearMultyplayer = 1;
  float _lookMultyplayer = 1;
  float _sightSpeedMultyplayer = 1;
  float _sphereMultiplayer = 1;
  bool _updateTimer = false;
  float _timeToTransition = 0;  // seconds
  AttentivenessType _endTimeTransition = AttentivenessType::Low;
  engine::OrderedMap<EnemyState, AttentivenessType> _transitionsByEnemy;
};

// The table of the four levels.
class AttentivenessStates {
public:
  // A new map with the same pairs.
  engine::OrderedMap<AttentivenessType, Attentiveness*> GetStates() const {
    engine::OrderedMap<AttentivenessType, Attentiveness*> states;
    for (const auto& [type, level] : _states) states.Set(type, level.Get());
    return states;
  }
  void Set(AttentivenessType type, Attentiveness& level) { _states.Set(type, engine::Ref<Attentiveness>(&level)); }

  template <class V>
  void Fields(V& v) {
    v("_states", _states);
  }

private:
  engine::OrderedMap<AttentivenessType, engine::Ref<Attentiveness>> _states;
};

}  // namespace game
