/*
 * Turns script text into a list of checked commands, or throws at the first bad line, so no partly
 * parsed script gets out. Load reads the file and hands its text to Parse, which cuts and trims
 * the lines; ParseLine then picks the command by its first word and checks numbers and action
 * names through LineParser. Object paths may hold spaces, so commands that take one split from the
 * end of the line or keep the whole remainder.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::input {

namespace {

// Gives a view into the caller's text, not a copy. The '\r' matters for files with CRLF line ends,
// since Parse splits at '\n' alone.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view FirstWord(std::string_view line, std::string_view& rest) {
  std::size_t end = line.find_first_of(" \t");
  std::string_view word = line.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(line.substr(end));
  return word;
}

// Splits off the last word; `rest` keeps what precedes it, trimmed.
std::string_view LastWord(std::string_view text, std::string_view& rest) {
  // Expects trimmed text, as a trailing blank would give an empty word. "Root/My Button 120" gives
  // "120" and leaves "Root/My Button"; a single word leaves nothing, which callers read as a
  // missing argument.
  std::size_t start = text.find_last_of(" \t");
  if (start == std::string_view::npos) {
    rest = {};
    return text;
  }
  rest = Trim(text.substr(0, start));
  return text.substr(start + 1);
}

// Lives for one line and keeps the file name by reference, so the name must outlive it. A failed
// check throws, so code after a check may rely on it.
class LineParser {
public:
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw InputScriptError(file_ + ":" + std::to_string(line_) + ": " + problem);
  }

  long Frames(std::string_view word, std::string_view what) const {
    long n = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // from_chars stops at the first character that does not fit, so "12x" is not whole. It does
    // accept a minus sign, which is refused here, "-0" included.
    const bool whole = !word.empty() && end == word.data() + word.size() && word.front() != '-';
    // An overflowing number still has all its digits consumed, so it is reported as too large
    // rather than as malformed.
    if (whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && n > ScriptCommand::kMaxFrames)))
      Fail(std::string(what) + " must be at most " + std::to_string(ScriptCommand::kMaxFrames) + " frames, not '" +
           std::string(word) + "'");
    if (!whole || ec != std::errc() || n < 0)
      Fail(std::string(what) + " must be a whole number of frames, not '" + std::string(word) + "'");
    return n;
  }

  float Value(std::string_view word) const {
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
      Fail("an axis value must be a number, not '" + std::string(word) + "'");
    return v;
  }

  void Action(std::string_view name, const std::vector<std::string>& actions) const {
    for (const std::string& a : actions)
      if (a == name) return;
    Fail("'" + std::string(name) + "' is not an input action of the project");
  }

  int Line() const { return line_; }

private:
  const std::string& file_;
  int line_;
};

std::size_t CountWords(std::string_view s) {
  std::size_t n = 0;
  // Counts word starts, so runs of blanks do not matter: "Jump  0.5" is 2.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != ' ' && s[i] != '\t' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) ++n;
  return n;
}

ScriptCommand ParseLine(std::string_view line, const LineParser& p, const std::vector<std::string>& actions) {
  using Kind = ScriptCommand::Kind;
  std::string_view rest;
  std::string_view word = FirstWord(line, rest);
  ScriptCommand c;
  c.line = p.Line();
  auto expect = [&](std::size_t n, const char* usage) {
    if (CountWords(rest) != n) p.Fail(std::string("usage: ") + usage);
  };
  if (word == "after") {
    expect(1, "after <frames>");
    c.kind = Kind::After;
    c.frames = p.Frames(rest, "the wait");
  } else if (word == "wait-scene" || word == "wait-object") {
    const bool scene = word == "wait-scene";
    std::string_view target;
    std::string_view timeout = LastWord(rest, target);
    // "wait-scene Main" ends up here: its only word was taken as the timeout and no target is
    // left.
    if (target.empty()) p.Fail(scene ? "usage: wait-scene <path> <timeout-frames>" : "usage: wait-object <object path> <timeout-frames>");
    c.kind = scene ? Kind::WaitScene : Kind::WaitObject;
    c.argument = std::string(target);
    c.frames = p.Frames(timeout, "the timeout");
  } else if (word == "press" || word == "release") {
    const bool press = word == "press";
    expect(1, press ? "press <action>" : "release <action>");
    p.Action(rest, actions);
    c.kind = press ? Kind::Press : Kind::Release;
    c.argument = std::string(rest);
  } else if (word == "axis") {
    expect(2, "axis <action> <value>");
    std::string_view action;
    std::string_view value = LastWord(rest, action);
    p.Action(action, actions);
    c.kind = Kind::Axis;
    c.argument = std::string(action);
    c.value = p.Value(value);
  } else if (word == "click") {
    if (rest.empty()) p.Fail("usage: click <object path>");
    c.kind = Kind::Click;
    c.argument = std::string(rest);
  } else if (word == "quit") {
    expect(0, "quit");
    c.kind = Kind::Quit;
  } else {
    p.Fail("unknown command '" + std::string(word) + "'");
  }
  return c;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string file, const std::vector<std::string>& actions) {
  InputScript script;
  script.file_ = std::move(file);
  int number = 0;
  // The last line needs no '\n': find's npos is cut to the text size, and pos then moves past it
  // and ends the loop. A final '\n' yields one more empty line, which is skipped.
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++number;
    // Skipped lines have already been counted, so error messages match the file. A '#' further
    // along a line is part of its argument.
    if (line.empty() || line.front() == '#') continue;
    script.commands_.push_back(ParseLine(line, LineParser(script.file_, number), actions));
  }
  return script;
}

InputScript InputScript::Load(const std::string& path, const std::vector<std::string>& actions) {
  std::error_code ec;
  // A folder opens as an empty stream: it would pass for an empty script.
  if (std::filesystem::is_directory(path, ec)) throw InputScriptError(path + ": the script cannot be read (a folder)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError(path + ": the script cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a read that fails midway. An empty file passes, because copying nothing sets the fail
  // bit on text, not on in, and gives a script with no commands.
  if (in.bad()) throw InputScriptError(path + ": the script cannot be read");
  return Parse(text.str(), path, actions);
}

}  // namespace engine::input
