#pragma once
// ScriptPlayer: runs an input script at the input step of each frame, before
// the actions are read, so a press or click takes effect in that frame. Lines
// run one after the other within a frame until one waits. The first failure
// (a click on a missing, inactive or non-interactable widget, a wait that
// times out) is logged as one line, "Script error at <file>:<line>: <problem>",
// and stops the script. `quit` asks the engine to quit.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace engine {
class Engine;
}

namespace engine::input {

class ScriptPlayer {
public:
  ScriptPlayer(Engine& engine, InputManager& input, InputScript script);

  // Runs the lines due in this frame (called by the input manager).
  void Drive();

  bool Failed() const { return !error_.empty(); }
  // The failure as logged.
  const std::string& Error() const { return error_; }
  bool QuitReached() const { return quit_; }
  // Every line ran (quit included).
  bool Finished() const { return next_ >= script_.Commands().size(); }
  // The frame in which the last line ran (valid once Finished).
  std::int64_t FinishedFrame() const { return finishedFrame_; }
  const InputScript& Script() const { return script_; }

private:
  // Runs one line; false when it waits (or failed).
  bool Run(const ScriptCommand& command, std::int64_t frame);
  void Fail(const ScriptCommand& command, const std::string& problem);

  Engine& engine_;
  InputScript script_;
  InputSource source_;
  std::size_t next_ = 0;
  // The frame at which the current line's wait ends; set once the line first waits.
  std::optional<std::int64_t> waitUntil_;
  std::int64_t finishedFrame_ = 0;
  bool quit_ = false;
  std::string error_;
};

}  // namespace engine::input
