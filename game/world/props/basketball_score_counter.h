#pragma once
// BasketballScoreCounter: the hoop's trigger volume. A ball that enters from
// above and leaves at or below the hoop scores the points of the player's
// throwing zone at that moment: 1 from the near zone (also when in both), 2
// from the middle one, 3 from anywhere else. The score shows on the hoop's text;
// every basket runs _scoreAdd, reaching exactly 3 runs _threePointer. From the
// two near zones the held ball is thrown with _zone2Force, elsewhere with its
// own force, which it gets back when another throwable is held.
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/player.h"
#include "game/player/triggers/player_trigger.h"
#include "game/world/throwable_item.h"

namespace game {

class BasketballScoreCounter : public engine::Component {
public:
  void Construct(Player& player) { _player = &player; }

  int Score() const { return _score; }
  int CurrentScoreAdder() const { return _currentScoreAdder; }

  template <class V>
  void Fields(V& v) {
    v("_text", _text);
    v("_zone2Force", _zone2Force);
    v("_zonePoint1", _zonePoint1);
    v("_zonePoint2", _zonePoint2);
    v("_currentScoreAdder", _currentScoreAdder);
    v("_scoreAdd", _scoreAdd);
    v("_threePointer", _threePointer);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  void ZoneEntered(PlayerTrigger& zone);
  void ZoneLeft(PlayerTrigger& zone);
  bool InZone(const PlayerTrigger* zone) const;
  void ChangeBallForce();

  engine::Ref<engine::ui::Text> _text;
  float _zone2Force = 450;
  engine::Ref<PlayerTrigger> _zonePoint1;
  engine::Ref<PlayerTrigger> _zonePoint2;
  int _currentScoreAdder = 3;
  std::vector<engine::InterfaceRef<IEvent>> _scoreAdd;
  std::vector<engine::InterfaceRef<IEvent>> _threePointer;
  engine::Ref<engine::GameObject> _triggeredObject;
  int _score = 0;
  std::vector<PlayerTrigger*> _triggeredPlayerTriggers;
  Player* _player = nullptr;
  float _startForce = 0;
  engine::Ref<ThrowableItem> _ball;
  engine::EventToken _enter1, _exit1, _enter2, _exit2;
};

}  // namespace game
