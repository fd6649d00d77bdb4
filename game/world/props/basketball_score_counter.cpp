/*
 * Scores baskets and adjusts the held ball's force from two sources of events. The hoop's own
 * trigger callbacks follow one object from its entry above to its exit below and add
 * _currentScoreAdder. The two player zones, subscribed to while the component is enabled, set that
 * value and then call ChangeBallForce, so both points and force depend on where the player stands
 * and not on where the ball was released.
 */
#include "game/world/props/basketball_score_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

void BasketballScoreCounter::OnEnable() {
  auto enter = [this](PlayerTrigger& zone, const PlayerBody&) { ZoneEntered(zone); };
  auto exit = [this](PlayerTrigger& zone, const PlayerBody&) { ZoneLeft(zone); };
  if (PlayerTrigger* zone = _zonePoint1.Get()) {
    _enter1 = zone->OnPlayerEnter.Subscribe(enter);
    _exit1 = zone->OnPlayerExit.Subscribe(exit);
  }
  if (PlayerTrigger* zone = _zonePoint2.Get()) {
    _enter2 = zone->OnPlayerEnter.Subscribe(enter);
    _exit2 = zone->OnPlayerExit.Subscribe(exit);
  }
}

void BasketballScoreCounter::OnDisable() {
  if (PlayerTrigger* zone = _zonePoint1.Get()) {
    zone->OnPlayerEnter.Unsubscribe(_enter1);
    zone->OnPlayerExit.Unsubscribe(_exit1);
  }
  if (PlayerTrigger* zone = _zonePoint2.Get()) {
    zone->OnPlayerEnter.Unsubscribe(_enter2);
    zone->OnPlayerExit.Unsubscribe(_exit2);
  }
  _enter1 = _exit1 = _enter2 = _exit2 = {};
}

void BasketballScoreCounter::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger() || _triggeredObject.Get() == &other.gameObject()) return;
  if (other.transform().Position().y < transform().Position().y) return;  // came up from below
  // One object is followed at a time: another one coming in from above replaces it, and the first
  // no longer scores when it leaves.
  _triggeredObject = &other.gameObject();
}

void BasketballScoreCounter::OnTriggerExit(engine::Collider& other) {
  if (_triggeredObject.Get() != &other.gameObject()) return;
  // Cleared before the height check, so leaving by either side ends the attempt and a new entry
  // from above is needed.
  _triggeredObject = nullptr;
  if (other.transform().Position().y > transform().Position().y) return;  // went back out above
  _score += _currentScoreAdder;
  if (engine::ui::Text* text = _text.Get()) text->SetText(std::to_string(_score));
  ExtensionUtilities::Invoke(_scoreAdd);
  // Tests for exactly 3: a 2 followed by a 1 runs the event, while 2 and 2 goes from 2 to 4
  // without it.
  if (_score == 3) ExtensionUtilities::Invoke(_threePointer);
}

bool BasketballScoreCounter::InZone(const PlayerTrigger* zone) const {
  return zone && std::find(_triggeredPlayerTriggers.begin(), _triggeredPlayerTriggers.end(), zone) !=
                     _triggeredPlayerTriggers.end();
}

void BasketballScoreCounter::ZoneEntered(PlayerTrigger& zone) {
  _triggeredPlayerTriggers.push_back(&zone);
  // The first zone wins when they overlap: entering the second while inside the first leaves the
  // value at 1.
  if (&zone == _zonePoint1.Get())
    _currentScoreAdder = 1;
  else if (&zone == _zonePoint2.Get() && !InZone(_zonePoint1.Get()))
    _currentScoreAdder = 2;
  ChangeBallForce();
}

void BasketballScoreCounter::ZoneLeft(PlayerTrigger& zone) {
  std::erase(_triggeredPlayerTriggers, &zone);
  // The value falls back to the zone still occupied. From inside both, leaving the first gives 2,
  // and then leaving the second gives 3.
  if (&zone == _zonePoint1.Get())
    _currentScoreAdder = InZone(_zonePoint2.Get()) ? 2 : 3;
  else if (&zone == _zonePoint2.Get())
    _currentScoreAdder = InZone(_zonePoint1.Get()) ? 1 : 3;
  ChangeBallForce();
}

void BasketballScoreCounter::ChangeBallForce() {
  // An empty hand and a held item that is not throwable both give null here.
  auto* held = _player ? dynamic_cast<ThrowableItem*>(_player->HeldItem()) : nullptr;
  ThrowableItem* ball = _ball.Get();  // a ball removed meanwhile reads as none
  // With a remembered ball and nothing held, neither inner branch acts, and the last line still
  // updates the remembered ball.
  if (held != ball) {
    if (!ball) {
      if (!held) {
        engine::Log::Info("1");
        return;
      }
    } else if (held) {
      ball->ChangeForce(_startForce);  // the previous ball gets its own force back
    }
    if (held) {
      _ball = held;
      // The ball's own force is read only when it becomes the remembered one, before the change
      // below. Reading it again later could store _zone2Force as its own force.
      _startForce = held->GetForce();
    }
  } else if (!ball) {
    engine::Log::Info("2");
    return;
  }
  // _ball is set at this point, since both cases with neither a held nor a remembered ball have
  // returned.
  _ball->ChangeForce(_currentScoreAdder == 1 || _currentScoreAdder == 2 ? _zone2Force : _startForce);
}

}  // namespace game
