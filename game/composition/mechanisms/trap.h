#pragma once
// Trap: a room the player lures the antagonist into, used once per run (saved as
// a one-shot). Entries of the player's body into the in volumes mark the player
// inside, into the out volumes outside; the marks freeze once the trap is used.
// When the antagonist enters the trap's volume while the player is inside and the
// trap is not closed, the trap closes if its doors allow it (CloseTrap): it is
// used up, marked closed, and the doors close ("CloseTrap"). The antagonist's
// entry into the exit volume of a closed trap opens the doors again, once
// ("OpenTrap"), also after the trap is used up. The volumes are heard while the
// component is enabled.
#include <vector>

#include "engine/scene/ref.h"
#include "game/antagonist/antagonist_trigger.h"
#include "game/base/utils/subscriptions.h"
#include "game/composition/mechanisms/close_trap.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

class Trap : public DisposableBehaviour {
public:
  bool PlayerInsideTrap() const { return _playerInsideTrap; }
  bool TrapClosed() const { return _trapClosed; }

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_inTriggers", _inTriggers);
    v("_outTriggers", _outTriggers);
    v("_antagonistEnter", _antagonistEnter);
    v("_antagonistExit", _antagonistExit);
    v("_closeTrap", _closeTrap);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  void SetPlayerInside(bool inside);
  void OnAntagonistEnter();
  void OnAntagonistExit();
  void TryCloseTrap();

  std::vector<engine::Ref<PlayerTrigger>> _inTriggers, _outTriggers;
  engine::Ref<AntagonistTrigger> _antagonistEnter, _antagonistExit;
  engine::Ref<CloseTrap> _closeTrap;
  Subscriptions _subscriptions;
  bool _playerInsideTrap = false;
  bool _trapClosed = false;
};

}  // namespace game
