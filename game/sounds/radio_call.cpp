/*
 * Plays a radio call when a zone's trigger is disposed, showing the radio model for as long as the
 * zone's animation runs. A zone raises OnEnter, RadioCall answers with a sequence that places and
 * shows the radio, awaits the zone's Play, then hides it. Continuous controls slide the radio away
 * during a call and bring it back when they end. _isCalling links the two paths, and _token
 * belongs to the newest call.
 */
#include "game/sounds/radio_call.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

// ---- RadioZone

void RadioZone::Initialize() {
  if (DisposablePlayerTrigger* trigger = _trigger.Get()) trigger->TryActivate();
}

engine::Task<> RadioZone::OnPlay() {
  if (BaseAnimation* animation = _animation.Get()) co_await animation->Play();
}

void RadioZone::OnSkip() {
  if (BaseAnimation* animation = _animation.Get()) animation->Skip();
}

void RadioZone::OnStop() {
  if (BaseAnimation* animation = _animation.Get()) animation->Stop();
}

void RadioZone::Subscribe() {
  // The trigger's disposal is what counts as entering the zone; the token is kept for Unsubscribe.
  if (DisposablePlayerTrigger* trigger = _trigger.Get())
    _disposedToken = trigger->OnDisposed().Subscribe([this] { OnEnter.Raise(*this); });
}

void RadioZone::Unsubscribe() {
  if (DisposablePlayerTrigger* trigger = _trigger.Get()) trigger->OnDisposed().Unsubscribe(_disposedToken);
}

// ---- RadioCall

RadioCall::RadioCall(std::vector<RadioZone*> zones, ContinuousControl& continuousControl,
                     PlayerBindings& playerBindings, SlideAnimation& playerRadio, CameraMotion& cameraMotion,
                     OtherGameSettings& otherGameSettings)
    : _continuousControl(continuousControl),
      _playerBindings(playerBindings),
      _playerRadio(&playerRadio),
      _cameraMotion(cameraMotion),
      _otherGameSettings(otherGameSettings) {
  AsyncExtensions::Refresh(_token);
  engine::Transform& model = playerRadio.transform();
  // Parenting comes first because the local position and rotation below are relative to the new
  // parent.
  _cameraMotion.SetParentToRotationCamera(model);
  if (engine::Transform* point = _playerBindings.RadioPoint.Get()) {
    model.SetLocalPosition(point->LocalPosition());
    model.SetLocalRotation(point->LocalRotation());
  }
  for (RadioZone* zone : zones) {
    // Null zones are skipped for both lists, so _zones and _zoneTokens keep matching indices: {A,
    // null, B} gives two entries in each.
    if (!zone) continue;
    _zones.emplace_back(zone);
    _zoneTokens.push_back(zone->OnEnter.Subscribe([this](RadioZone& z) { Call(z); }));
  }
  _startToken = _continuousControl.OnContiniousStart.Subscribe([this](IPermissive&) { DeactivateRadio(); });
  _endToken = _continuousControl.OnContiniousEnd.Subscribe([this] { ActivateRadio(); });
}

TransformPoint RadioCall::RadioPoint() const {
  engine::Transform* point = _playerBindings.RadioPoint.Get();
  // Without the bound point, the radio falls back to the local origin at scale 1.
  if (!point) return TransformPoint({0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}, true);
  return TransformPoint(point->LocalPosition(), point->LocalRotation(), point->LocalScale(), true);
}

void RadioCall::Call(RadioZone& zone) {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  CallSequence(engine::Ref<RadioZone>(zone), token).Forget();
}

engine::Task<> RadioCall::CallSequence(engine::Ref<RadioZone> zone, engine::CancellationToken token) {
  _onCallStart.Raise();
  _isCalling = true;
  if (SlideAnimation* radio = _playerRadio.Get()) {
    // Puts the radio back at its point before it is shown, since an earlier slide may have left it
    // elsewhere.
    radio->WarpTargetTo(RadioPoint());
    radio->gameObject().SetActive(true);
  }
  if (RadioZone* z = zone.Get()) co_await z->Play(token);
  // A cancelled sequence leaves without hiding the radio, clearing _isCalling or raising
  // _onCallEnd, because a newer call may be using them.
  if (token.IsCancellationRequested()) co_return;
  if (SlideAnimation* radio = _playerRadio.Get()) {
    radio->Stop();
    radio->gameObject().SetActive(false);
  }
  _isCalling = false;
  _onCallEnd.Raise();
}

void RadioCall::DeactivateRadio() {
  // Outside a call there is nothing to slide away.
  if (!_isCalling) return;
  SlideAnimation* radio = _playerRadio.Get();
  if (!radio) return;
  // The slide ends later, when the radio may be gone, so the callback holds a Ref and looks it up
  // again.
  engine::Ref<SlideAnimation> ref = radio;
  radio->SlideToDirection(_otherGameSettings.RadioSlideDirection(), _otherGameSettings.RadioSlideDuration(), [ref] {
          if (SlideAnimation* r = ref.Get()) r->gameObject().SetActive(false);
        })
      .Forget();
}

void RadioCall::ActivateRadio() {
  // Without this check, ending a continuous control outside a call would show the radio.
  if (!_isCalling) return;
  SlideAnimation* radio = _playerRadio.Get();
  if (!radio) return;
  // The finished slide in DeactivateRadio switched the object off, so it is switched on before
  // sliding back.
  radio->gameObject().SetActive(true);
  radio->SlideToLocalPoint(RadioPoint().Position, 1).Forget();
}

void RadioCall::Dispose() {
  // Zones that are already gone are passed over, while the index still pairs each remaining zone
  // with its own token.
  for (std::size_t i = 0; i < _zones.size(); ++i)
    if (RadioZone* zone = _zones[i].Get()) zone->OnEnter.Unsubscribe(_zoneTokens[i]);
  _continuousControl.OnContiniousStart.Unsubscribe(_startToken);
  _continuousControl.OnContiniousEnd.Unsubscribe(_endToken);
  AsyncExtensions::CancelAndDispose(_token);
}

}  // namespace game
