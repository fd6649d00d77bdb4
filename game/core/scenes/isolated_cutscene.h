#pragma once
// IsolatedCutscene: the entry of a scene that only plays a cut-scene. It plays
// its director on start; the skip button, Back or Pause jump the cut-scene to
// its end; when the director stops, the next scene loads.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/contracts/input_system.h"
#include "game/base/sounds/sounds_data.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

// The timeline director of a cut-scene.
class IPlayableDirector {
public:
  virtual ~IPlayableDirector() = default;
  virtual void Play() = 0;
  virtual double Duration() const = 0;
  virtual void SetTime(double time) = 0;
  // Shows the frame at the current time; a playing director set to its duration
  // stops (with wrap mode None, at its next step).
  virtual void Evaluate() = 0;
  virtual engine::Event<>& Stopped() = 0;
};

class IsolatedCutscene : public engine::Component {
public:
  void Construct(SceneTransfer& sceneTransfer, SoundsData& soundsData, IInputSystem& input);

  void Skip();

  template <class V>
  void Fields(V& v) {
    v("_playableDirector", _playableDirector);
    v("_nextScene", _nextScene);
    v("_skip", _skip);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

private:
  void NexScene();

  engine::Ref<IPlayableDirector> _playableDirector;
  engine::SceneReference _nextScene;
  engine::Ref<engine::ui::Button> _skip;
  SceneTransfer* _sceneTransfer = nullptr;
  SoundsData* _soundsData = nullptr;
  IInputSystem* _input = nullptr;
  engine::EventToken _stoppedToken, _skipToken, _backToken, _pauseToken;
};

}  // namespace game
