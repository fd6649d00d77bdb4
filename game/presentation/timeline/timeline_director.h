#pragma once
// TimelineDirector: the engine's timeline director behind the game's director
// contract, for the entry of a cut-scene-only scene. It drives _director, or the
// director on its own object when none is set, and relays its stopped
// notification while enabled.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/timeline/playable_director.h"
#include "game/core/scenes/isolated_cutscene.h"

namespace game {

class TimelineDirector : public engine::Component, public IPlayableDirector {
public:
  using Interfaces = engine::di::Interfaces<IPlayableDirector>;

  void Play() override;
  double Duration() const override;
  void SetTime(double time) override;
  void Evaluate() override;
  engine::Event<>& Stopped() override { return _stopped; }

  template <class V>
  void Fields(V& v) {
    v("_director", _director);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::PlayableDirector& Director() const { return *_director; }

  engine::Ref<engine::PlayableDirector> _director;
  engine::Event<> _stopped;
  engine::EventToken _stoppedToken;
};

}  // namespace game
