#pragma once
// AnimatorController: the parameters and the layered state machines an Animator
// runs, loaded as a data asset:
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Speed", "type": "Float", "default": 0.5}, {"name": "Run", "type": "Bool"},
//                    {"name": "Jump", "type": "Trigger"}],
//     "layers": [{"name": "Base Layer", "defaultState": "Idle", "ikPass": true,
//       "states": [{"name": "Idle", "length": 2, "loop": true,
//                   "events": [{"time": 0.5, "function": "Step"}],
//                   "transitions": [{"to": "Move.Walk", "duration": 0.25,
//                                    "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]}],
//       "stateMachines": [{"name": "Move", "defaultState": "Walk", "states": [...], "stateMachines": [...]}],
//       "anyStateTransitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]}]}]}}
//
// A state's full path is "Layer.SubMachine.State". A transition's "to" names a
// state or a sub-machine (whose default state it enters): first relative to the
// machine that holds the transition, then relative to the layer, then as a full path.
// Transitions need conditions, an exit time or both; "duration" is in seconds, or in
// lengths of the source state with "fixedDuration": false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/asset.h"
#include "engine/scene/content_reader.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

// Bools and triggers: the parameters If and IfNot test, set and read as flags.
inline bool IsFlag(AnimatorControllerParameterType type) {
  return type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
}

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  // The value after Rebind: "default" in content, a number or true/false by type.
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  void ReadContent(ContentReader& reader, const Json& value, const std::string& path);
};

// A named method called on the animator's object when a state's playhead passes `time`.
struct AnimationEvent {
  float time = 0;  // normalised: 0 is the state's start, 1 its end
  std::string function;
  MethodArgument argument;  // "argument" in content; none when absent

  void ReadContent(ContentReader& reader, const Json& value, const std::string& path);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  template <class V>
  void Fields(V& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalised time of the source state
  float duration = 0;
  bool fixedDuration = true;
  float offset = 0;  // normalised start time in the destination
  bool canTransitionToSelf = true;  // any-state transitions only

  template <class V>
  void Fields(V& v) {
    v("to", to);
    v("conditions", conditions);
    v("exitTime", exitTime);
    v("duration", duration);
    v("fixedDuration", fixedDuration);
    v("offset", offset);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimatorStateDefinition {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying the speed, or empty
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("speed", speed);
    v("speedParameter", speedParameter);
    v("events", events);
    v("transitions", transitions);
  }
};

struct AnimatorStateMachine {
  std::string name;
  std::string defaultState;  // empty: the first state, depth first
  std::vector<AnimatorStateDefinition> states;
  std::vector<AnimatorStateMachine> stateMachines;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("defaultState", defaultState);
    v("states", states);
    v("stateMachines", stateMachines);
  }
};

struct AnimatorLayerDefinition {
  std::string name;
  float weight = 1;  // the first layer always weighs 1
  bool ikPass = false;  // OnAnimatorIK runs for this layer
  AnimatorStateMachine root;  // its name is the layer's
  std::vector<AnimatorTransition> anyStateTransitions;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("weight", weight);
    v("ikPass", ikPass);
    v("defaultState", root.defaultState);
    v("states", root.states);
    v("stateMachines", root.stateMachines);
    v("anyStateTransitions", anyStateTransitions);
  }
};

// ---- the compiled form the Animator runs

struct ControllerCondition {
  int parameter;
  AnimatorConditionMode mode;
  float threshold;
};

struct ControllerTransition {
  int target;  // state index
  std::vector<ControllerCondition> conditions;
  bool hasExitTime;
  float exitTime;
  float duration;
  bool fixedDuration;
  float offset;
  bool canTransitionToSelf;
};

struct ControllerState {
  std::string fullPath;   // "Layer.Sub.State"
  std::string shortName;  // "State"
  int layer;
  float length;
  bool loop;
  float speed;
  int speedParameter;  // -1: none
  std::vector<AnimationEvent> events;  // by time
  std::vector<ControllerTransition> transitions;
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct ControllerLayer {
  std::string name;
  int defaultState;  // -1: the layer has no states
  float weight;
  bool ikPass;
  std::vector<ControllerTransition> anyStateTransitions;
  StringMap<int> statePaths;    // path inside the layer → state
  StringMap<int> machinePaths;  // path inside the layer → the machine's default state
  StringMap<int> shortNames;    // the first state of each short name
};

class AnimatorController final : public Asset {
public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorLayerDefinition> layers;

  template <class V>
  void Fields(V& v) {
    v("parameters", parameters);
    v("layers", layers);
  }

  // Compiles the definitions; throws std::invalid_argument naming the problem.
  // Content assets are built once loaded; a controller made in code calls it.
  void Build();
  void OnLoaded() override { Build(); }
  bool IsBuilt() const { return built_; }
  // Differs for every build of every controller (0 before the first): lookups made
  // in one build may be kept while it stays the same.
  std::uint64_t BuildId() const { return buildId_; }

  const std::vector<ControllerState>& States() const { return states_; }
  const std::vector<ControllerLayer>& Layers() const { return compiledLayers_; }
  // -1 when there is no such parameter.
  int FindParameter(std::string_view name) const;
  // A state of the layer by full path, path inside the layer or short name; -1 when none.
  int FindState(int layer, std::string_view name) const;

private:
  struct Builder;
  std::vector<ControllerState> states_;
  std::vector<ControllerLayer> compiledLayers_;
  StringMap<int> parameterIndex_;
  bool built_ = false;
  std::uint64_t buildId_ = 0;
};

}  // namespace engine
