/*
 * Compiles the authored parameters and nested state machines of a controller into flat vectors in
 * which states and parameters are referred to by index. Build first indexes the parameters, then
 * handles each layer in two passes: Collect registers the states and sub-machines by path, and
 * Transitions turns target and parameter names into indices. The order matters, because a
 * transition may name a state that is declared after it. All layers append to one shared state
 * list, while each layer keeps its own name maps. FindParameter and FindState then read those
 * maps.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Reads an object member by member, reporting the ones `read` does not take.
template <class F>
void ReadMembers(ContentReader& reader, const Json& value, const std::string& path, F&& read) {
  if (!value.is_object()) reader.Fail(path, "expected an object, got " + ContentReader::Describe(value));
  for (auto it = value.begin(); it != value.end(); ++it)
    if (!read(it.key(), it.value(), path + "." + it.key())) reader.Fail(path + "." + it.key(), "unknown field");
}

}  // namespace

void AnimatorControllerParameter::ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
  // The default is held back until the loop ends, because its C++ type depends on "type", which
  // may come up later. Read at once, the default of an Int parameter could land in defaultFloat,
  // the field for the initial type.
  const Json* defaultValue = nullptr;
  std::string defaultPath;
  ReadMembers(reader, value, path, [&](const std::string& key, const Json& v, const std::string& p) {
    if (key == "name")
      reader.Read(v, name, p);
    else if (key == "type")
      reader.Read(v, type, p);
    else if (key == "default") {
      defaultValue = &v;
      defaultPath = p;
    } else
      return false;
    return true;
  });
  if (name.empty()) reader.Fail(path, "a parameter needs a \"name\"");
  if (!defaultValue) return;
  switch (type) {
    case AnimatorControllerParameterType::Float:
      reader.Read(*defaultValue, defaultFloat, defaultPath);
      break;
    case AnimatorControllerParameterType::Int:
      reader.Read(*defaultValue, defaultInt, defaultPath);
      break;
    case AnimatorControllerParameterType::Bool:
    case AnimatorControllerParameterType::Trigger:
      reader.Read(*defaultValue, defaultBool, defaultPath);
      break;
  }
}

void AnimationEvent::ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
  ReadMembers(reader, value, path, [&](const std::string& key, const Json& v, const std::string& p) {
    if (key == "time") {
      reader.Read(v, time, p);
    } else if (key == "function") {
      reader.Read(v, function, p);
    } else if (key == "argument") {
      // Integers are tested before numbers in general, since is_number also accepts them: 2 is
      // stored as an int, 2.0 as a float.
      if (v.is_boolean())
        argument = v.get<bool>();
      else if (v.is_number_integer())
        argument = static_cast<int>(v.get<long long>());
      else if (v.is_number())
        argument = static_cast<float>(v.get<double>());
      else if (v.is_string())
        argument = v.get<std::string>();
      else
        reader.Fail(p, "expected a bool, a number or a string, got " + ContentReader::Describe(v));
    } else {
      return false;
    }
    return true;
  });
  if (function.empty()) reader.Fail(path, "an event needs a \"function\"");
}

// Working state for compiling one layer. `c` is the controller being filled, and `out` points at
// this layer's entry in compiledLayers_, so that vector must not grow while a Builder is in use.
struct AnimatorController::Builder {
  AnimatorController& c;
  int layer = 0;
  std::string layerName;
  ControllerLayer* out = nullptr;

  // Builds messages such as "layer 'Base Layer', state 'Move.Walk': the length must be above 0";
  // with an empty `where` the middle part drops out.
  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw std::invalid_argument("layer '" + layerName + "'" + (where.empty() ? "" : ", " + where) + ": " + problem);
  }

  static std::string Join(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "." + name;
  }

  // Registers the states of `machine` (its path inside the layer is `prefix`) and
  // returns its default state.
  int Collect(const AnimatorStateMachine& machine, const std::string& prefix) {
    // The first state found, own states before those of sub-machines; it stays -1 when the whole
    // subtree is empty.
    int first = -1;
    for (const AnimatorStateDefinition& def : machine.states) {
      std::string path = Join(prefix, def.name);
      std::string where = "state '" + path + "'";
      if (def.name.empty()) Fail(where, "a state needs a name");
      // The dot separates path parts, so a state named "Move.Walk" could not be told from Walk
      // inside Move.
      if (def.name.find('.') != std::string::npos) Fail(where, "a name cannot hold '.'");
      // The negated comparison also catches NaN, for which every comparison is false; isfinite
      // then rules out infinity.
      if (!(def.length > 0) || !std::isfinite(def.length)) Fail(where, "the length must be above 0");
      if (!std::isfinite(def.speed)) Fail(where, "the speed must be a number");
      // States and sub-machines share one set of paths, because Target looks a name up in both
      // maps.
      if (out->statePaths.count(path) || out->machinePaths.count(path)) Fail(where, "the name is used twice");
      ControllerState s;
      s.fullPath = Join(layerName, path);
      s.shortName = def.name;
      s.layer = layer;
      s.length = def.length;
      s.loop = def.loop;
      s.speed = def.speed;
      s.speedParameter = -1;
      if (!def.speedParameter.empty()) {
        s.speedParameter = Parameter(def.speedParameter, where);
        if (c.parameters[static_cast<std::size_t>(s.speedParameter)].type != AnimatorControllerParameterType::Float)
          Fail(where, "the speed parameter " + def.speedParameter + " is not a float");
      }
      s.events = def.events;
      for (const AnimationEvent& e : s.events)
        if (!(e.time >= 0 && e.time <= 1)) Fail(where, "event " + e.function + " lies outside 0..1");
      // The stable sort keeps events with equal times in their authored order.
      std::stable_sort(s.events.begin(), s.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      // The index counts across all layers: if layer 0 holds 3 states, the first state of layer 1
      // gets index 3.
      int index = static_cast<int>(c.states_.size());
      c.states_.push_back(std::move(s));
      out->statePaths.emplace(path, index);
      // emplace leaves an existing entry alone, so the first state collected under a short name
      // keeps it. With "Idle" in the root and "Move.Idle" below it, "Idle" maps to the root's
      // state.
      out->shortNames.emplace(def.name, index);
      if (first < 0) first = index;
    }
    for (const AnimatorStateMachine& sub : machine.stateMachines) {
      std::string path = Join(prefix, sub.name);
      if (sub.name.empty() || sub.name.find('.') != std::string::npos)
        Fail("machine '" + path + "'", "a machine needs a name without '.'");
      if (out->statePaths.count(path) || out->machinePaths.count(path)) Fail("machine '" + path + "'", "the name is used twice");
      // The sub-machine is registered after its contents, since its entry stores the default state
      // that the recursive call returns. A machine without states gets no entry and cannot be a
      // target.
      int subDefault = Collect(sub, path);
      if (subDefault >= 0) out->machinePaths.emplace(path, subDefault);
      if (first < 0) first = subDefault;
    }
    if (machine.defaultState.empty()) return first;
    // Resolved only after both loops, because the default may lie in a sub-machine or be one:
    // "Move" picks the default state of Move.
    int chosen = Target(prefix, machine.defaultState);
    if (chosen < 0) Fail(prefix.empty() ? "" : "machine '" + prefix + "'", "no default state " + machine.defaultState);
    return chosen;
  }

  int Parameter(const std::string& name, const std::string& where) const {
    int p = c.FindParameter(name);
    if (p < 0) Fail(where, "no parameter " + name);
    return p;
  }

  // A state or machine named relative to `machinePath`, to the layer, or by full path.
  int Target(const std::string& machinePath, const std::string& name) const {
    // A machine path yields the index of its default state, so callers get a state index either
    // way, or -1.
    auto lookup = [&](const std::string& path) {
      if (auto it = out->statePaths.find(path); it != out->statePaths.end()) return it->second;
      if (auto it = out->machinePaths.find(path); it != out->machinePaths.end()) return it->second;
      return -1;
    };
    // The nearest match wins: from inside Move, "Walk" is tried as "Move.Walk" before a "Walk" at
    // the top of the layer.
    if (!machinePath.empty())
      if (int t = lookup(machinePath + "." + name); t >= 0) return t;
    if (int t = lookup(name); t >= 0) return t;
    // The size test makes sure that the dot can be read and that something follows it. For "Base
    // Layer.Move.Walk" the first 11 characters are dropped and "Move.Walk" is looked up.
    if (name.size() > layerName.size() + 1 && name.compare(0, layerName.size(), layerName) == 0 && name[layerName.size()] == '.')
      return lookup(name.substr(layerName.size() + 1));
    return -1;
  }

  // Checks one definition and resolves its names. `machinePath` is where the search for the target
  // starts, and `where` serves only the error messages.
  ControllerTransition Transition(const AnimatorTransition& t, const std::string& machinePath, const std::string& where) const {
    ControllerTransition r{};
    r.target = Target(machinePath, t.to);
    if (r.target < 0) Fail(where, "no state " + t.to + " to go to");
    // Without either there would be nothing to decide when the transition is taken.
    if (t.conditions.empty() && !t.exitTime) Fail(where, "a transition needs conditions or an exit time");
    if (!(t.duration >= 0) || !std::isfinite(t.duration)) Fail(where, "the duration cannot be negative");
    if (t.exitTime && (!(*t.exitTime >= 0) || !std::isfinite(*t.exitTime))) Fail(where, "the exit time cannot be negative");
    for (const AnimatorCondition& cond : t.conditions) {
      int p = Parameter(cond.parameter, where);
      auto type = c.parameters[static_cast<std::size_t>(p)].type;
      bool flag = IsFlag(type);
      bool ok = false;
      // If and IfNot need a bool or trigger, Greater and Less a float or int, and equality an int
      // alone. Equals on a float Speed is therefore refused here.
      switch (cond.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
          ok = flag;
          break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
          ok = !flag;
          break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
          ok = type == AnimatorControllerParameterType::Int;
          break;
      }
      if (!ok) Fail(where, "mode " + EnumName(cond.mode) + " does not suit the parameter " + cond.parameter);
      r.conditions.push_back({p, cond.mode, cond.threshold});
    }
    r.hasExitTime = t.exitTime.has_value();
    // An absent exit time is stored as 0, which is also a valid exit time, so hasExitTime must be
    // consulted first.
    r.exitTime = t.exitTime.value_or(0);
    r.duration = t.duration;
    r.fixedDuration = t.fixedDuration;
    r.offset = t.offset;
    r.canTransitionToSelf = t.canTransitionToSelf;
    return r;
  }

  // Needs a finished Collect for the whole layer. It rebuilds the same paths, so at() finds each
  // state, and the reference `s` stays valid because states_ no longer grows during this pass.
  void Transitions(const AnimatorStateMachine& machine, const std::string& prefix) {
    for (const AnimatorStateDefinition& def : machine.states) {
      std::string path = Join(prefix, def.name);
      ControllerState& s = c.states_[static_cast<std::size_t>(out->statePaths.at(path))];
      for (std::size_t i = 0; i < def.transitions.size(); ++i)
        s.transitions.push_back(
            Transition(def.transitions[i], prefix, "state '" + path + "', transition " + std::to_string(i)));
    }
    for (const AnimatorStateMachine& sub : machine.stateMachines) Transitions(sub, Join(prefix, sub.name));
  }
};

void AnimatorController::Build() {
  // Shared by all controllers and atomic, so builds on different threads still get distinct ids.
  // The increment comes first, which leaves 0 for a controller that was never built.
  static std::atomic<std::uint64_t> builds{0};
  // The id changes before anything is cleared, so indices kept from the previous build count as
  // stale even when this build throws.
  buildId_ = ++builds;
  states_.clear();
  compiledLayers_.clear();
  parameterIndex_.clear();
  // Set to true only at the very end; an exception on the way leaves the controller marked as not
  // built.
  built_ = false;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name.empty()) throw std::invalid_argument("parameter " + std::to_string(i) + " has no name");
    if (!parameterIndex_.emplace(parameters[i].name, static_cast<int>(i)).second)
      throw std::invalid_argument("parameter " + parameters[i].name + " is declared twice");
  }
  // Sized once up front, because each Builder holds a pointer to an element.
  compiledLayers_.resize(layers.size());
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayerDefinition& def = layers[l];
    Builder b{*this, static_cast<int>(l), def.name, &compiledLayers_[l]};
    if (def.name.empty() || def.name.find('.') != std::string::npos)
      throw std::invalid_argument("layer " + std::to_string(l) + " needs a name without '.'");
    // Full paths begin with the layer name, so two layers of one name would produce identical full
    // paths.
    for (std::size_t k = 0; k < l; ++k)
      if (layers[k].name == def.name) b.Fail("", "the layer name is used twice");
    if (!(def.weight >= 0 && def.weight <= 1)) b.Fail("", "the weight lies outside 0..1");
    ControllerLayer& out = compiledLayers_[l];
    out.name = def.name;
    // The first layer gets full weight whatever was authored: 0.3 becomes 1, though a value
    // outside 0..1 has already been refused.
    out.weight = l == 0 ? 1.0f : def.weight;
    out.ikPass = def.ikPass;
    out.defaultState = b.Collect(def.root, "");
    b.Transitions(def.root, "");
    // The empty machine path makes targets resolve from the top of the layer.
    for (std::size_t i = 0; i < def.anyStateTransitions.size(); ++i)
      out.anyStateTransitions.push_back(b.Transition(def.anyStateTransitions[i], "", "any-state transition " + std::to_string(i)));
  }
  built_ = true;
}

// The map's transparent hash and comparison allow the search by string_view without building a
// std::string. The index is filled by Build, so before that the result is -1.
int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// Tries the full path, then the path inside the layer, then the short name, so "Base
// Layer.Move.Walk", "Move.Walk" and "Walk" can all lead to one state. A failed full path falls
// through, as a sub-machine may carry the layer's name. Machine names are not searched.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(compiledLayers_.size())) return -1;
  const ControllerLayer& l = compiledLayers_[static_cast<std::size_t>(layer)];
  if (name.size() > l.name.size() + 1 && name.substr(0, l.name.size()) == l.name && name[l.name.size()] == '.') {
    auto it = l.statePaths.find(name.substr(l.name.size() + 1));
    if (it != l.statePaths.end()) return it->second;
  }
  if (auto it = l.statePaths.find(name); it != l.statePaths.end()) return it->second;
  if (auto it = l.shortNames.find(name); it != l.shortNames.end()) return it->second;
  return -1;
}

}  // namespace engine
