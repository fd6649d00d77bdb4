#pragma once
// Designer components that move the antagonist to a fixed point:
// TeleportAntagonist places it at its point when the player enters its trigger,
// while enabled; EnableTeleport switches the teleport on when the antagonist
// enters one trigger or an abduction ends, and off when it enters another.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_trigger.h"
#include "game/antagonist/player_abduction.h"
#include "game/player/triggers/player_trigger.h"

namespace game {

class TeleportAntagonist : public engine::Component {
public:
  void Construct(AntagonistBody& antagonist) { _antagonist = &antagonist; }

  template <class V>
  void Fields(V& v) {
    v("_trigger", _trigger);
    v("_teleportPoint", _teleportPoint);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<PlayerTrigger> _trigger;
  engine::Ref<engine::Transform> _teleportPoint;
  AntagonistBody* _antagonist = nullptr;
  engine::EventToken _token;
};

class EnableTeleport : public engine::Component {
public:
  void Construct(PlayerAbduction& abduction) { _abduction = &abduction; }

  template <class V>
  void Fields(V& v) {
    v("_enableTrigger", _enableTrigger);
    v("_disableTrigger", _disableTrigger);
    v("_teleport", _teleport);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void SetTeleport(bool enabled);

  engine::Ref<AntagonistTrigger> _enableTrigger;
  engine::Ref<AntagonistTrigger> _disableTrigger;
  engine::Ref<TeleportAntagonist> _teleport;
  PlayerAbduction* _abduction = nullptr;
  engine::EventToken _abductionToken, _enableToken, _disableToken;
};

}  // namespace game
