#include "game/publisher/advertisement.h"

namespace game {

void Advertisement::ShowInterstitial() {
  _isPlaying = true;
  _manager.ShowInterstitial([this](bool shown) {
    _isPlaying = false;
    if (!shown) return;
    ++_interstitialCounter;
    OnSuccess.Raise();
  });
}

}  // namespace game
