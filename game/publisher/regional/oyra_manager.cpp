/*
 * Decides whether a new game may start, from a saved count of free starts and a permission that
 * lasts for one start. The permission and the refusal event live in engine-local state, so they do
 * not carry over to another engine.
 */
#include "game/publisher/regional/oyra_manager.h"

#include "engine/platform/prefs.h"
#include "engine/runtime/engine_local.h"

namespace game {

namespace {
struct OyraState {
  bool canPlay = false;
  engine::Event<> adsEvent;
};
OyraState& State() { return engine::EngineLocal<OyraState>(); }
}  // namespace

bool OyraManager::CanPlay() { return State().canPlay; }
void OyraManager::SetCanPlay(bool canPlay) { State().canPlay = canPlay; }
engine::Event<>& OyraManager::AdsEvent() { return State().adsEvent; }

bool OyraManager::TryStartNewGame(Difficulty current) {
  const int lowStarts = engine::Prefs::GetInt(kStartGameLow, 0);
  // Counts 0 and 1 pass and are saved as 1 and 2; from 2 on, a Low start needs the permission like
  // any other.
  if (current == Difficulty::Low && lowStarts < kFreeLowStarts) {
    engine::Prefs::SetInt(kStartGameLow, lowStarts + 1);
  } else if (!CanPlay()) {
    AdsEvent().Raise();
    return false;
  }
  // Free starts come through here too, so a permission not yet used is also cleared by them.
  SetCanPlay(false);
  return true;
}

}  // namespace game
