#pragma once
// ExtensionObject: the persistent object that runs frame-stepped routines for code
// that has no object of its own (the timeline extensions). Init, run once when the
// application has loaded its first scene, makes it; it lives for the application.
// Another one that wakes while an instance exists destroys its own object.
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/timeline/playable_director.h"

namespace game {

class ExtensionObject : public engine::Component {
public:
  // The living instance, or null.
  static ExtensionObject* Instance() { return s_instance.Get(); }
  // A new persistent object "ExtensionObject" with this component.
  static void Init();

  // Plays `director` backwards on this object's frames (see TimelineExtensions).
  void StartReversePlay(engine::PlayableDirector& director);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Task<> ReversePlay(engine::Ref<engine::PlayableDirector> director);

  static inline engine::Ref<ExtensionObject> s_instance;
};

}  // namespace game
