#pragma once
// The abduction of the player after a catch: OnAbductedInCurrentScene when a
// place of the scene is chosen, OnAbduct when its sequence is about to play,
// OnAbductAnimationEnd when it has ended.
// Stand-in until the abduction is built: Abduct only counts its calls,
// TryAbductBy and AbductToPlace record theirs (TryAbductBy finds a place of
// the type among the places it was given), and only the Raise methods raise
// the events. BarnAbduction is the barn place with its first-abduction mark.
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/base/contracts/catch_events.h"

namespace game {

class BarnAbduction : public engine::Component, public IAbducting {
public:
  using Interfaces = engine::di::Interfaces<IAbducting>;
  AbductionType Type() const override { return AbductionType::Barn; }
  void SetFirstAbduction() { _isFirst = true; }
  bool IsFirst() const { return _isFirst; }

  template <class V>
  void Fields(V&) {}

private:
  bool _isFirst = false;
};

class PlayerAbduction : public IPlayerAbduction {
public:
  using Interfaces = engine::di::Interfaces<IPlayerAbduction>;
  using Inject = engine::di::Ctor<std::vector<IAbducting*>>;
  explicit PlayerAbduction(std::vector<IAbducting*> places = {}) : _places(std::move(places)) {}

  void Abduct() override {
    ++_abductCalls;
    Calls.push_back("Abduct");
  }
  int AbductCalls() const { return _abductCalls; }
  bool TryAbductBy(AbductionType type) override {
    for (IAbducting* place : _places)
      if (place->Type() == type) {
        Calls.push_back("TryAbductBy " + engine::EnumName(type));
        return true;
      }
    Calls.push_back("TryAbductBy " + engine::EnumName(type) + " (none)");
    return false;
  }
  void AbductToPlace(IAbducting& place) override { Calls.push_back("AbductToPlace " + engine::EnumName(place.Type())); }
  // Every start asked, in order.
  std::vector<std::string> Calls;

  engine::Event<AbductionType>& OnAbductedInCurrentScene() override { return _onAbductedInCurrentScene; }
  engine::Event<AbductionType>& OnAbduct() override { return _onAbduct; }
  engine::Event<>& OnAbductAnimationEnd() override { return _onAbductAnimationEnd; }
  void RaiseAbductedInCurrentScene(AbductionType type) { _onAbductedInCurrentScene.Raise(type); }
  void RaiseAbduct(AbductionType type) { _onAbduct.Raise(type); }
  void RaiseAbductAnimationEnd() { _onAbductAnimationEnd.Raise(); }

private:
  std::vector<IAbducting*> _places;
  int _abductCalls = 0;
  engine::Event<AbductionType> _onAbductedInCurrentScene, _onAbduct;
  engine::Event<> _onAbductAnimationEnd;
};

}  // namespace game
