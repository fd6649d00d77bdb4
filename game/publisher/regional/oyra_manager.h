#pragma once
// OyraManager: the regional edition's new-game gate. Starts on Low are free
// while "OyraStartGameLow" is below 2 (each raises it by 1); any other start
// needs CanPlay, which one watched rewarded video sets and one start clears.
// A refused start raises AdsEvent (the menu then offers the video). CanPlay
// lives in memory only, with the running engine.
#include "engine/core/event.h"
#include "game/base/settings/game_enums.h"

namespace game {

class OyraManager {
public:
  static constexpr const char* kStartGameLow = "OyraStartGameLow";
  static constexpr const char* kUnlockMap = "OyraUnlockMap";
  static constexpr const char* kShowTipPanel = "OyraShowTipPanel";
  static constexpr int kFreeLowStarts = 2;

  static bool CanPlay();
  static void SetCanPlay(bool canPlay);
  static engine::Event<>& AdsEvent();

  // Applied before anything else of a new game's start: true when it may go on.
  static bool TryStartNewGame(Difficulty current);
};

}  // namespace game
