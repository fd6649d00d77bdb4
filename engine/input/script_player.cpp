/*
 * Plays a script by moving one cursor, next_, over its commands. Drive hands each command to Run
 * with the frame number and goes on until Run returns false, for a wait or a failure. Presses,
 * releases and axis values go into the player's own input source, while clicks go to the UI event
 * system. A stored error or a cursor at the end makes later calls return at once.
 */
#include "engine/input/script_player.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"

namespace engine::input {

ScriptPlayer::ScriptPlayer(Engine& engine, InputManager& input, InputScript script)
    : engine_(engine), script_(std::move(script)), source_(input) {}

void ScriptPlayer::Drive() {
  if (Failed() || Finished()) return;
  const std::int64_t frame = engine_.GetClock().frameCount;
  const auto& commands = script_.Commands();
  while (next_ < commands.size()) {
    if (!Run(commands[next_], frame)) return;
    // The next line must set its own deadline; a kept one would end its wait too early.
    waitUntil_.reset();
    // Nothing runs after quit.
    next_ = quit_ ? commands.size() : next_ + 1;
  }
  finishedFrame_ = frame;
}

bool ScriptPlayer::Run(const ScriptCommand& c, std::int64_t frame) {
  using Kind = ScriptCommand::Kind;
  // Waits count from the frame in which their line is reached.
  auto deadline = [&] {
    // Set once per line: a wait of 5 frames first reached in frame 10 ends in frame 15, however
    // often it is asked again.
    if (!waitUntil_) waitUntil_ = frame + c.frames;
    return *waitUntil_;
  };
  World& world = engine_.GetWorld();
  switch (c.kind) {
    case Kind::After: return frame >= deadline();
    case Kind::WaitScene:
    case Kind::WaitObject: {
      const bool scene = c.kind == Kind::WaitScene;
      if (scene) {
        const Scene* s = world.FindScene(c.argument);
        // The condition is tested before the deadline, so a scene that is ready in the very last
        // frame still counts.
        if (s && s->IsLoaded() && s->IsStarted()) return true;
      } else {
        const GameObject* go = world.FindObject(c.argument);
        if (go && go->ActiveInHierarchy() && !go->IsDestroying()) return true;
      }
      if (frame >= deadline())
        Fail(c, Format("{0} {1} timed out after {2} frames", scene ? "wait-scene" : "wait-object", c.argument, c.frames));
      // After a timeout this also returns false, so next_ stays on the failed line and Finished
      // stays false.
      return false;
    }
    case Kind::Press: source_.Press(c.argument); return true;
    case Kind::Release: source_.Release(c.argument); return true;
    case Kind::Axis: source_.SetValue(c.argument, c.value); return true;
    case Kind::Click: {
      GameObject* go = world.FindObject(c.argument);
      if (!go) {
        Fail(c, "click " + c.argument + ": no such object");
        return false;
      }
      ui::ClickResult result = ui::EventSystem::Get().Click(*go);
      if (result != ui::ClickResult::Ok) {
        Fail(c, "click " + c.argument + ": " + ui::DescribeClickResult(result));
        return false;
      }
      return true;
    }
    case Kind::Quit:
      quit_ = true;
      engine_.RequestQuit();
      return true;
  }
  return true;
}

void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& problem) {
  error_ = Format("Script error at {0}:{1}: {2}", script_.File(), c.line, problem);
  Log::Error("{0}", error_);
}

}  // namespace engine::input
