/*
 * Links trigger and abduction events to a direct change of the antagonist's pose.
 * TeleportAntagonist holds its subscription between OnEnable and OnDisable, and EnableTeleport
 * controls it from outside by setting its enabled state.
 */
#include "game/antagonist/teleport_antagonist.h"

#include "engine/core/log.h"

namespace game {

void TeleportAntagonist::OnEnable() {
  if (!_trigger) return;
  _token = _trigger->OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) {
    // Both pointers are tested when the player enters, not when subscribing, so Construct may come
    // after OnEnable.
    if (_antagonist && _teleportPoint)
      _antagonist->SetPositionAndRotation(_teleportPoint->Position(), _teleportPoint->Rotation());
  });
}

void TeleportAntagonist::OnDisable() {
  if (_trigger) _trigger->OnPlayerEnter.Unsubscribe(_token);
}

void EnableTeleport::SetTeleport(bool enabled) {
  if (_teleport) _teleport->SetEnabled(enabled);
}

void EnableTeleport::OnEnable() {
  // The abduction is tested here once, so Construct must come before OnEnable for this link to
  // exist.
  if (_abduction) _abductionToken = _abduction->OnAbductAnimationEnd().Subscribe([this] { SetTeleport(true); });
  if (_enableTrigger)
    _enableToken = _enableTrigger->OnAntagonistEnter.Subscribe([this](AntagonistTrigger&, const AntagonistBody&) {
      SetTeleport(true);
      engine::Log::Error("Enable {0}", _teleport && _teleport->Enabled());
    });
  if (_disableTrigger)
    _disableToken = _disableTrigger->OnAntagonistEnter.Subscribe([this](AntagonistTrigger&, const AntagonistBody&) {
      SetTeleport(false);
      engine::Log::Error("Disable {0}", _teleport && _teleport->Enabled());
    });
}

// The guards match those in OnEnable, so a trigger left unset is skipped on both sides.
void EnableTeleport::OnDisable() {
  if (_abduction) _abduction->OnAbductAnimationEnd().Unsubscribe(_abductionToken);
  if (_enableTrigger) _enableTrigger->OnAntagonistEnter.Unsubscribe(_enableToken);
  if (_disableTrigger) _disableTrigger->OnAntagonistEnter.Unsubscribe(_disableToken);
}

}  // namespace game
