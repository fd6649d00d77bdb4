#pragma once
// AntagonistTrigger: a trigger volume for the antagonist's body: a collider whose
// own object carries AntagonistBody. One event per such collider, with no
// repeated-entry guard and no validation.
#include "engine/scene/component.h"
#include "game/antagonist/antagonist_body.h"
#include "game/base/utils/custom_event_handler.h"

namespace game {

class AntagonistTrigger : public engine::Component {
public:
  CustomEventHandler<AntagonistTrigger, AntagonistBody> OnAntagonistEnter;
  CustomEventHandler<AntagonistTrigger, AntagonistBody> OnAntagonistExit;

  bool StayInTrigger() const { return _stayInTrigger; }

  template <class V>
  void Fields(V&) {}

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  bool _stayInTrigger = false;
};

}  // namespace game
