#pragma once
// DoorsAgentTrigger: the volume around a door that tells it which agents are at
// it: a collider whose own object carries an IDoorsOpening (the player's body,
// the antagonist's main collider) raises the enter and exit events; others are
// ignored. Content gives it a layer that meets only those two.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/player/doors_opening.h"

namespace game {

class DoorsAgentTrigger : public engine::Component {
public:
  engine::Event<IDoorsOpening&> OnCharacterEnter;
  engine::Event<IDoorsOpening&> OnCharacterExit;

  template <class V>
  void Fields(V&) {}

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
