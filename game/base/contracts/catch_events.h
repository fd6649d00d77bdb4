#pragma once
// What the services below the antagonist hear of its catch and abduction: the
// catch's grab and the end of its cut-scene; the abduction's start, its place
// and the end of its animation.
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "game/base/contracts/end_game_animation.h"

namespace game {

// The kind of an abduction place.
enum class AbductionType { Cage = 0, Barn = 1, Cellar = 2 };
ENGINE_ENUM(AbductionType, Cage, Barn, Cellar)

class ICatchPlayer {
public:
  virtual ~ICatchPlayer() = default;
  virtual engine::Event<>& OnCatch() = 0;
  virtual engine::Event<>& OnCatchAnimationEnd() = 0;
};

// An abduction place (game/antagonist/abducting.h).
class IAbducting;

class IPlayerAbduction {
public:
  virtual ~IPlayerAbduction() = default;
  // The abduction after a catch with lives left (or an extra life).
  virtual void Abduct() = 0;
  // Starts the sequence at the scene's first place of the type; false when it has none.
  // No event before the sequence, no save (a continued run, the lair's plot).
  virtual bool TryAbductBy(AbductionType type) = 0;
  // Starts the sequence at that place; no event before it, no save.
  virtual void AbductToPlace(IAbducting& place) = 0;
  // A step of the queue played before every abduction sequence.
  virtual void AddAnimation(IEndGameAnimation* animation, int priority) = 0;
  // An abduction place of the current scene was chosen.
  virtual engine::Event<AbductionType>& OnAbductedInCurrentScene() = 0;
  // The abduction's sequence is about to play.
  virtual engine::Event<AbductionType>& OnAbduct() = 0;
  virtual engine::Event<>& OnAbductAnimationEnd() = 0;
};

}  // namespace game
