/*
 * Steps a director backwards frame by frame from a single persistent component. Init creates the
 * object, Awake claims s_instance or gives way to the holder, and OnDestroy releases the claim.
 * StartReversePlay wraps the director in a Ref so that ReversePlay can notice between frames that
 * it has gone.
 */
#include "game/presentation/timeline/extension_object.h"

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/presentation/timeline/timeline_extensions.h"

namespace game {

void ExtensionObject::Init() {
  engine::GameObject& go = engine::World::Get().CreateGameObject("ExtensionObject");
  go.AddComponent<ExtensionObject>();
}

void ExtensionObject::Awake() {
  if (s_instance && s_instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  s_instance = this;
  engine::World::Get().MakePersistent(transform().Root().gameObject());
}

void ExtensionObject::OnDestroy() {
  // A duplicate that Awake turned away is not s_instance, so its end must leave the holder's claim
  // alone.
  if (s_instance.Get() == this) s_instance = nullptr;
}

void ExtensionObject::StartReversePlay(engine::PlayableDirector& director) {
  StartRoutine(ReversePlay(engine::Ref<engine::PlayableDirector>(&director)));
}

engine::Task<> ExtensionObject::ReversePlay(engine::Ref<engine::PlayableDirector> director) {
  const engine::DirectorUpdateMode mode = director->TimeUpdateMode();
  director->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
  // From either end the play starts at the end; from mid-way, where it rests.
  if (TimelineExtensions::ApproxEquals(director->Time(), director->Duration()) ||
      TimelineExtensions::ApproxEquals(director->Time(), 0.0))
    director->SetTime(director->Duration());
  director->Evaluate();
  co_await engine::WaitForEndOfFrame(RoutineToken());
  while (director) {
    co_await engine::WaitForEndOfFrame(RoutineToken());
    // The director may be destroyed during the wait, so it is tested again before use.
    if (!director) co_return;
    double time = director->Time() - engine::Time::DeltaTime();
    // With 0.01 s left and a delta of 0.016 the time would go negative; the loop ends and the code
    // below evaluates at exactly 0.
    if (time <= 0) break;
    director->SetTime(time);
    director->Evaluate();
  }
  if (!director) co_return;
  director->SetTime(0);
  director->Evaluate();
  director->SetTimeUpdateMode(mode);
  director->Stop();
}

}  // namespace game
