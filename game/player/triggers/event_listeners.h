#pragma once
// Listeners that run designer actions when something starts and ends, while they
// are enabled and available:
//   AnimationListener: a player's OnStart / OnEnd.
//   ContinuousListener: a modal interaction's OnEnter / OnExit (an interrupted
//     one raises OnExit only when its own sequence still runs to its end).
//   CutsceneEvents: a cut-scene player's (ICutScenePlayer) OnEnter / OnExit; unavailable until the
//     plot initializes it (Initialize runs its init actions), unless content says so.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/continuous/continuous.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

// The start / end subscription shared by the listeners.
class StartEndListener : public engine::Component {
public:
  void SetActive(bool active) { _isAvailable = active; }
  bool IsAvailable() const { return _isAvailable; }

  template <class V>
  void Fields(V& v) {
    v("_startAnimation", _startAnimation);
    v("_endAnimation", _endAnimation);
  }

protected:
  // The observed start and end events (null when there is nothing to observe, or it is gone).
  virtual engine::Event<>* StartEvent() const = 0;
  virtual engine::Event<>* EndEvent() const = 0;
  void OnEnable() override;
  void OnDisable() override;

  bool _isAvailable = true;
  std::vector<engine::InterfaceRef<IEvent>> _startAnimation;
  std::vector<engine::InterfaceRef<IEvent>> _endAnimation;

private:
  void Run(const std::vector<engine::InterfaceRef<IEvent>>& events) const;

  engine::EventToken _startToken, _endToken;
};

class AnimationListener : public StartEndListener {
public:
  template <class V>
  void Fields(V& v) {
    v("_animation", _animation);
    v("_isAvailable", _isAvailable);
    StartEndListener::Fields(v);
  }

protected:
  engine::Event<>* StartEvent() const override { return _animation ? &_animation->OnStart : nullptr; }
  engine::Event<>* EndEvent() const override { return _animation ? &_animation->OnEnd : nullptr; }

private:
  engine::Ref<BaseAnimation> _animation;
};

class ContinuousListener : public StartEndListener {
public:
  template <class V>
  void Fields(V& v) {
    v("_continuous", _continuous);
    v("_isAvailable", _isAvailable);
    StartEndListener::Fields(v);
  }

protected:
  engine::Event<>* StartEvent() const override { return _continuous ? &_continuous->OnEnter() : nullptr; }
  engine::Event<>* EndEvent() const override { return _continuous ? &_continuous->OnExit() : nullptr; }

private:
  engine::Ref<IContinuous> _continuous;
};

class CutsceneEvents : public StartEndListener {
public:
  CutsceneEvents() { _isAvailable = false; }

  // Runs the init actions, then makes the listener available.
  void Initialize();

  template <class V>
  void Fields(V& v) {
    v("_cutscene", _cutscene);
    v("_initEvents", _initEvents);
    StartEndListener::Fields(v);
    v("_isAvailable", _isAvailable);
  }

protected:
  engine::Event<>* StartEvent() const override { return _cutscene ? &_cutscene->OnEnter() : nullptr; }
  engine::Event<>* EndEvent() const override { return _cutscene ? &_cutscene->OnExit() : nullptr; }

private:
  engine::Ref<ICutScenePlayer> _cutscene;
  std::vector<engine::InterfaceRef<IEvent>> _initEvents;
};

}  // namespace game
