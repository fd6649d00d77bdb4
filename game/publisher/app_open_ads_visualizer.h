#pragma once
// AppOpenAdsVisualizer: asks for an app-open ad when the application comes
// back from the background (not awaited); going to the background does nothing.
#include "engine/scene/component.h"
#include "game/publisher/advertisement.h"

namespace game {

class AppOpenAdsVisualizer : public engine::Component {
public:
  void Construct(Advertisement& advertisement) { _advertisement = &advertisement; }

protected:
  void OnApplicationPause(bool paused) override {
    if (!paused && _advertisement) _advertisement->PlayAppOpen().Forget();
  }

private:
  Advertisement* _advertisement = nullptr;
};

}  // namespace game
