#pragma once
// InputScript: a parsed input script, one command a line:
//   after <frames>                         wait that many frames after the previous line
//   wait-scene <path> <timeout-frames>     until the scene is loaded and started
//   wait-object <object path> <timeout-frames>   until the object exists and is active
//   press <action> / release <action>      hold / let go of an action
//   axis <action> <value>                  hold the action at a value until changed
//   click <object path>                    pointer down, up and click on a widget
//   quit                                   end the run
// Blank lines and lines starting with "#" are skipped. Object paths are scene
// root names down, joined by "/", and may contain spaces.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

// A script that cannot be parsed: "file:line: problem".
class InputScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct ScriptCommand {
  // The longest wait or timeout a line may give (over a year of frames), so that
  // frame arithmetic never overflows.
  static constexpr long kMaxFrames = 2147483647;
  enum class Kind { After, WaitScene, WaitObject, Press, Release, Axis, Click, Quit };
  Kind kind = Kind::Quit;
  std::string argument;  // action, scene path or object path
  long frames = 0;       // after: the wait; wait-*: the timeout
  float value = 0;       // axis
  int line = 0;
};

class InputScript {
public:
  // Throws InputScriptError for the first bad line: an unknown command, a
  // missing or extra argument, a frame count that is not a whole number from 0
  // to kMaxFrames,
  // an axis value that is not a finite number, or an action not in `actions`.
  static InputScript Parse(std::string_view text, std::string file, const std::vector<std::string>& actions);
  // Reads and parses a file; an unreadable file or a folder is an InputScriptError too.
  static InputScript Load(const std::string& path, const std::vector<std::string>& actions);

  const std::string& File() const { return file_; }
  const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
  std::string file_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace engine::input
