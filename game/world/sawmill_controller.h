#pragma once
// SawmillController: the sawmill's machine, a one-shot interaction. Its power
// comes from the generator (SawmillGenerator calls ActivateController when it is
// fuelled and again when it is restored as fuelled); the power is not saved.
// Stand-in until the machine is built: it only records the power.
#include "game/player/interaction/dispose_interaction.h"

namespace game {

class SawmillController : public DisposeInteraction {
public:
  void ActivateController() { _isReady = true; }
  bool IsReady() const { return _isReady; }

private:
  bool _isReady = false;
};

}  // namespace game
