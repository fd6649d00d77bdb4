#pragma once
// AdsVisualizerLinks: what the in-game ad presenter hears of the scene's
// travel and modal interactions, which live above it: a travel or the start of
// a modal interaction stops a timed advert's warning, the end of a modal
// interaction makes a timed attempt, and a running travel animation holds
// adverts back.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/ads_visualizer.h"
#include "game/player/continuous/continuous_control.h"

namespace game {

class AdsVisualizerLinks : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<AdsVisualizer&, Travel&, ContinuousControl&>;
  AdsVisualizerLinks(AdsVisualizer& ads, Travel& travel, ContinuousControl& continuous)
      : _travel(travel), _continuous(continuous) {
    ads.SetTravelAnimating([&travel] { return travel.IsAnimating(); });
    _onTravel = travel.OnTravel.Subscribe([&ads] { ads.Stop(); });
    _onStart = continuous.OnContiniousStart.Subscribe([&ads](IPermissive&) { ads.Stop(); });
    _onEnd = continuous.OnContiniousEnd.Subscribe([&ads] { ads.TimedAttempt(); });
  }
  void Dispose() override {
    _travel.OnTravel.Unsubscribe(_onTravel);
    _continuous.OnContiniousStart.Unsubscribe(_onStart);
    _continuous.OnContiniousEnd.Unsubscribe(_onEnd);
  }

private:
  Travel& _travel;
  ContinuousControl& _continuous;
  engine::EventToken _onTravel, _onStart, _onEnd;
};

}  // namespace game
