#pragma once
// Doubles of the catch and the abduction for tests of what listens to them:
// each raises its events on request; the abduction counts its calls, records
// the starts it was asked for (a place of a type is found among `placeTypes`)
// and keeps the steps queued on it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "game/antagonist/abducting.h"
#include "game/base/contracts/catch_events.h"

namespace testing_support {

class FakeCatchPlayer : public game::ICatchPlayer {
public:
  engine::Event<>& OnCatch() override { return _onCatch; }
  engine::Event<>& OnCatchAnimationEnd() override { return _onCatchAnimationEnd; }
  void RaiseCatch() { _onCatch.Raise(); }
  void RaiseCatchAnimationEnd() { _onCatchAnimationEnd.Raise(); }

private:
  engine::Event<> _onCatch, _onCatchAnimationEnd;
};

class FakeAbduction : public game::IPlayerAbduction {
public:
  void Abduct() override {
    ++_abductCalls;
    calls.push_back("Abduct");
  }
  int AbductCalls() const { return _abductCalls; }
  bool TryAbductBy(game::AbductionType type) override {
    const bool found = std::find(placeTypes.begin(), placeTypes.end(), type) != placeTypes.end();
    calls.push_back("TryAbductBy " + engine::EnumName(type) + (found ? "" : " (none)"));
    return found;
  }
  void AbductToPlace(game::IAbducting& place) override {
    calls.push_back("AbductToPlace " + engine::EnumName(place.AbductionType()));
  }
  std::vector<game::AbductionType> placeTypes;
  std::vector<std::string> calls;
  void AddAnimation(game::IEndGameAnimation* animation, int priority) override {
    animations.emplace_back(animation, priority);
  }

  engine::Event<game::AbductionType>& OnAbductedInCurrentScene() override { return _onAbductedInCurrentScene; }
  engine::Event<game::AbductionType>& OnAbduct() override { return _onAbduct; }
  engine::Event<>& OnAbductAnimationEnd() override { return _onAbductAnimationEnd; }
  void RaiseAbductedInCurrentScene(game::AbductionType type) { _onAbductedInCurrentScene.Raise(type); }
  void RaiseAbduct(game::AbductionType type) { _onAbduct.Raise(type); }
  void RaiseAbductAnimationEnd() { _onAbductAnimationEnd.Raise(); }

  std::vector<std::pair<game::IEndGameAnimation*, int>> animations;

private:
  int _abductCalls = 0;
  engine::Event<game::AbductionType> _onAbductedInCurrentScene, _onAbduct;
  engine::Event<> _onAbductAnimationEnd;
};

}  // namespace testing_support
