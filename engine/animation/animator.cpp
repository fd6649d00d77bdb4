/*
 * Turns elapsed time into state machine progress per layer, and that progress into event calls and
 * IK callbacks. Rebind lays out layers_ and parameters_ in the controller's order, and the other
 * methods index them with the controller's own indices, so it has to run after a controller
 * change. The frame step, the fixed step and the manual Advance lead into Step, while Sample lets
 * a timeline place a state directly. Both gather events first and call the handlers last.
 * Parameter setters, Play and the cross-fades only change stored state, which the next Step picks
 * up.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

// The event's argument as the method takes it; false when it cannot.
bool ConvertArgument(const MethodArgument& given, std::size_t wanted, MethodArgument& out) {
  // `wanted` is the variant index of the method's parameter: 0 none, 1 bool, 2 int, 3 float,
  // otherwise string. A method without a parameter accepts any event, and the argument is dropped.
  if (wanted == 0) {
    out = std::monostate{};
    return true;
  }
  // An event without an argument can still call a method that takes one; it gets false, 0, 0.0f or
  // an empty string.
  if (std::holds_alternative<std::monostate>(given)) {
    switch (wanted) {
      case 1: out = false; return true;
      case 2: out = 0; return true;
      case 3: out = 0.0f; return true;
      default: out = std::string(); return true;
    }
  }
  if (given.index() == wanted) {
    out = given;
    return true;
  }
  if (wanted == 3 && std::holds_alternative<int>(given)) {
    out = static_cast<float>(std::get<int>(given));
    return true;
  }
  // A float becomes an int only when nothing is lost: 3.0f gives 3, while 2.5f is refused. The
  // bound stays below the 32-bit maximum of 2147483647, past which the cast is undefined, and NaN
  // fails the comparison with itself.
  if (wanted == 2 && std::holds_alternative<float>(given)) {
    float f = std::get<float>(given);
    if (std::trunc(f) == f && std::fabs(f) < 2.1e9f) {
      out = static_cast<int>(f);
      return true;
    }
  }
  return false;
}

// Calls `f` on each component of the object. Handlers may add components (the list
// may grow, so it is indexed afresh); removals wait for the end of the frame.
template <class F>
void ForEachComponent(const GameObject& go, F&& f) {
  for (std::size_t i = 0; i < go.Components().size(); ++i) f(go.Components()[i].get());
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (!valid) return false;
  if (name == fullPathName || name == shortName) return true;
  // The path inside the layer: the full path without its first segment.
  auto dot = fullPathName.find('.');
  // "Base.Move.Run" also answers to "Move.Run". A path without a dot has no inner part to compare.
  return dot != std::string::npos && std::string_view(fullPathName).substr(dot + 1) == name;
}

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
  controller_ = controllerField_.Get();
  // Built before Rebind, which copies the controller's layers and parameters.
  if (controller_ && !controller_->IsBuilt()) controller_->Build();
  Rebind();
}

void Animator::OnEnable() {
  // OnDisable only notes the restart and it happens here, so parameters set or states played while
  // the object was inactive are lost to the Rebind.
  if (restartOnEnable_) {
    restartOnEnable_ = false;
    Rebind();
  }
  JoinAnimationStep(Group::Animators);
}

void Animator::OnDisable() {
  LeaveAnimationStep();
  // Its object went inactive (not just the component): start over when it comes back.
  if (!gameObject().ActiveInHierarchy()) restartOnEnable_ = true;
}

// Harmless after OnDisable, because LeaveAnimationStep does nothing once system_ is null.
void Animator::OnDestroy() { LeaveAnimationStep(); }

void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
  if (controller && !controller->IsBuilt()) controller->Build();
  controller_ = controller;
  // Both are kept in step: controllerField_ is the one listed in Fields, controller_ the one the
  // update reads.
  controllerField_ = controller;
  Rebind();
}

void Animator::Rebind() {
  // Transitions, conditions and speed parameters refer to these vectors by index, so they are
  // refilled in the controller's order. Without a controller they stay empty, LayerCount is 0 and
  // the layer queries fall back to their defaults.
  layers_.clear();
  parameters_.clear();
  for (IKGoalState& g : goals_) g = IKGoalState{};
  if (!controller_) return;
  for (const AnimatorControllerParameter& p : controller_->parameters) {
    Parameter value;
    value.f = p.defaultFloat;
    value.i = p.defaultInt;
    value.b = p.defaultBool;
    parameters_.push_back(value);
  }
  for (const ControllerLayer& l : controller_->Layers()) {
    LayerState s;
    // Starts fresh, so events at time 0 go out on the first forward step. A negative default state
    // marks an empty layer, which Step skips.
    s.current = Playback{l.defaultState, 0, true};
    s.weight = l.weight;
    layers_.push_back(s);
  }
}

void Animator::AnimationStep(const Clock& clock) {
  if (driven_ || IsDestroying() || !IsActiveAndEnabled()) return;
  // AnimatePhysics matches neither branch; AnimationFixedStep advances it, and doing both would
  // count the time twice.
  if (updateMode_ == AnimatorUpdateMode::Normal)
    Step(static_cast<double>(clock.DeltaTime()) * speed_);
  else if (updateMode_ == AnimatorUpdateMode::UnscaledTime)
    Step(static_cast<double>(clock.UnscaledDeltaTime()) * speed_);
}

void Animator::AnimationFixedStep(double dt) {
  if (updateMode_ != AnimatorUpdateMode::AnimatePhysics || driven_ || IsDestroying() || !IsActiveAndEnabled()) return;
  Step(dt * speed_);
}

// Skips the driven, enabled and update mode checks of the two automatic steps, but still applies
// speed_.
void Animator::Advance(float deltaTime) { Step(static_cast<double>(deltaTime) * speed_); }

// ---------------------------------------------------------------- the update

double Animator::StateSpeed(const ControllerState& s) const {
  double speed = s.speed;
  // Read afresh on each call, so a SetFloat on this parameter changes the speed from the next step
  // on. A negative index means that no parameter scales the state.
  if (s.speedParameter >= 0) speed *= parameters_[static_cast<std::size_t>(s.speedParameter)].f;
  return speed;
}

double Animator::EffectiveLength(const ControllerState& s) const {
  // The direction does not matter for a duration: a 2-second state at speed -2 lasts 1 second. At
  // speed 0 the plain length is returned instead of dividing by zero.
  double speed = std::fabs(StateSpeed(s));
  return speed > 0 ? s.length / speed : s.length;
}

void Animator::CollectEvents(const ControllerState& s, double from, double to, bool inclusive,
                             std::vector<PendingEvent>& out) const {
  if (s.events.empty() || to < from) return;
  // The span leaves out its start and includes its end, so an event on the border between two
  // steps is sent once, by the step that ends on it. `inclusive` adds the start for a playback
  // that has just begun.
  auto passes = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };
  // The integer part of a time counts loops. Going from 0.8 to 1.3 in a looping state with an
  // event at 0.2 tests 0.2 and 1.2 and sends the second; a state that does not loop tests 0.2
  // alone and sends nothing.
  if (!s.loop) {
    for (const AnimationEvent& e : s.events)
      if (passes(e.time)) out.push_back({e.function, e.argument});
    return;
  }
  // Each loop k plays the events at k + time.
  for (double k = std::floor(from); k <= std::floor(to); k += 1)
    for (const AnimationEvent& e : s.events)
      if (passes(k + e.time)) out.push_back({e.function, e.argument});
}

void Animator::Advance(Playback& p, double dt, std::vector<PendingEvent>& events) const {
  if (p.state < 0) return;
  const ControllerState& s = controller_->States()[static_cast<std::size_t>(p.state)];
  // Seconds become a share of the state: 0.5 seconds at speed 2 in a 4-second state adds 0.25.
  double delta = dt * StateSpeed(s) / s.length;
  // Without movement `fresh` stays set, so the events at the start time are still due when the
  // playback moves forward.
  if (delta == 0) return;
  // Moving backward sends no events, yet it clears `fresh` below like any other movement.
  if (delta > 0) CollectEvents(s, p.time, p.time + delta, p.fresh, events);
  p.time += delta;
  p.fresh = false;
}

bool Animator::ExitTimeReached(const ControllerTransition& t, const ControllerState& s, double from, double to,
                               bool inclusive) const {
  double e = t.exitTime;
  // This test stays true once the time is past the exit time, so a transition whose conditions
  // come to hold later can still start.
  if (!s.loop || e >= 1) return to >= e;
  // A looping state offers an exit time below 1 once per loop, when k + exitTime is passed.
  double a = from - e, b = to - e;
  // Playing backward does not pass a looping exit time.
  if (b < a) return false;
  // Subtracting the exit time puts its crossings on whole numbers. With 0.75, going from 1.7 to
  // 1.8 gives 0.95 to 1.05, and the floors differ; going from 1.8 to 1.9 gives 1.05 to 1.15 and
  // has to wait for 2.75. The second part accepts a fresh playback that starts exactly on a
  // crossing.
  return std::floor(b) > std::floor(a) || (inclusive && a == std::floor(a));
}

bool Animator::ConditionsHold(const ControllerTransition& t) const {
  // All conditions must hold. An empty list holds too, which leaves the decision to the exit time,
  // if there is one.
  for (const ControllerCondition& c : t.conditions) {
    const Parameter& p = parameters_[static_cast<std::size_t>(c.parameter)];
    bool isFloat = controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorControllerParameterType::Float;
    float value = isFloat ? p.f : static_cast<float>(p.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::StartTransition(LayerState& layer, int target, double seconds, float offset) {
  // Marked fresh so that events exactly at the offset are sent when the new state first moves
  // forward.
  Playback next{target, offset, true};
  if (seconds <= 0) {
    layer.current = next;
    layer.next = Playback{};
    layer.transitioning = false;
    return;
  }
  layer.next = next;
  layer.transitioning = true;
  layer.elapsed = 0;
  layer.duration = seconds;
}

bool Animator::TryTransitions(LayerState& layer, const std::vector<ControllerTransition>& transitions, double from,
                              double to, bool inclusive, bool anyState) {
  const ControllerState& current = controller_->States()[static_cast<std::size_t>(layer.current.state)];
  for (const ControllerTransition& t : transitions) {
    // Without this, an any-state transition whose condition stays true would keep re-entering its
    // own target.
    if (anyState && !t.canTransitionToSelf && t.target == layer.current.state) continue;
    if (t.hasExitTime && !ExitTimeReached(t, current, from, to, inclusive)) continue;
    if (!ConditionsHold(t)) continue;
    // Triggers are cleared only once the whole transition is accepted, so a failed attempt leaves
    // them set for later transitions and steps. Parameters are shared by the layers, so a trigger
    // used up by one layer is gone for the layers after it.
    for (const ControllerCondition& c : t.conditions)
      if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
        parameters_[static_cast<std::size_t>(c.parameter)].b = false;
    // A relative duration is a share of the outgoing state's playing time: 0.25 of a 4-second
    // state at speed 2 is 0.25 × 2 = 0.5 seconds.
    double seconds = t.fixedDuration ? t.duration : t.duration * EffectiveLength(current);
    StartTransition(layer, t.target, seconds, t.offset);
    return true;
  }
  return false;
}

void Animator::Step(double dt) {
  // The counts can differ when the controller was rebuilt with other layers after the last Rebind.
  // Stepping then waits for a new Rebind, since `li` indexes both lists.
  if (!controller_ || layers_.size() != controller_->Layers().size()) return;
  std::vector<PendingEvent> events;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    LayerState& layer = layers_[li];
    if (layer.current.state < 0) continue;
    // Both playbacks move during a transition and no other transition is tested, so a trigger set
    // meanwhile waits until it is over.
    if (layer.transitioning) {
      Advance(layer.current, dt, events);
      Advance(layer.next, dt, events);
      // The absolute value lets a transition finish when the animator plays backward. `dt` already
      // contains speed_, so speed 2 halves the real time it takes.
      layer.elapsed += std::fabs(dt);
      if (layer.elapsed >= layer.duration) {
        layer.current = layer.next;
        layer.next = Playback{};
        layer.transitioning = false;
      }
      continue;
    }
    // Taken before Advance, which changes the time and clears `fresh`; the exit time test needs
    // the span just travelled and how it began.
    double from = layer.current.time;
    bool inclusive = layer.current.fresh;
    Advance(layer.current, dt, events);
    double to = layer.current.time;
    const ControllerState& state = controller_->States()[static_cast<std::size_t>(layer.current.state)];
    // A state entered here is not advanced until the next step.
    if (!TryTransitions(layer, controller_->Layers()[li].anyStateTransitions, from, to, inclusive, true))
      TryTransitions(layer, state.transitions, from, to, inclusive, false);
  }
  // Handlers may call Play or swap the controller, which alters or reallocates layers_, so they
  // run when the loop no longer holds references into it.
  SendEvents(events);
  RunIKPass();
}

void Animator::SendEvents(const std::vector<PendingEvent>& events) {
  if (events.empty()) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  const TypeRegistry& types = engine->Types();
  GameObject& go = gameObject();
  for (const PendingEvent& event : events) {
    bool received = false;
    ForEachComponent(go, [&](Component* c) {
      if (c->IsDestroying()) return;
      const TypeInfo* type = types.FindDynamic(typeid(*c));
      const TypeMethod* method = type ? type->FindMethod(event.function) : nullptr;
      if (!method) return;
      // Set before the conversion, so a method that refuses the argument logs that error alone and
      // not a missing receiver as well.
      received = true;
      MethodArgument argument;
      if (!ConvertArgument(event.argument, method->argumentIndex, argument)) {
        logOnce_.Write(LogLevel::Error, "argument " + event.function,
                       "{0}.{1} cannot take the argument of its animation event", go.Name(), event.function);
        return;
      }
      // The method's owner can differ from the component's own type, so the pointer is first
      // brought to that type and then cast to the owner.
      void* instance = type->CastTo(type->fromComponent(c), method->owner);
      ComponentCallbacks::Guard(go, method->name.c_str(), [&] { method->call(instance, argument); });
    });
    if (!received)
      logOnce_.Write(LogLevel::Error, "receiver " + event.function,
                     "Animation event {0} on {1} has no receiver", event.function, go.Name());
  }
}

void Animator::RunIKPass() {
  if (!controller_) return;
  bool any = false;
  for (const ControllerLayer& l : controller_->Layers()) any = any || l.ikPass;
  // With no IK layer the goals are left as they are, weights included.
  if (!any) return;
  for (IKGoalState& g : goals_) g.positionWeight = g.rotationWeight = 0;
  // The controller and its layer count are read again on each turn, because a callback may replace
  // or clear the controller.
  for (std::size_t li = 0; controller_ && li < controller_->Layers().size(); ++li) {
    if (!controller_->Layers()[li].ikPass) continue;
    ForEachComponent(gameObject(), [&](Component* c) {
      if (c->Enabled() && !c->IsDestroying()) ComponentCallbacks::AnimatorIK(*c, static_cast<int>(li));
    });
  }
}

void Animator::Sample(int layer, int state, double normalizedTime, bool fireEvents) {
  // State indices run across the whole controller, so a valid index must also belong to the
  // requested layer.
  if (!controller_ || layer < 0 || layer >= LayerCount() || state < 0 ||
      state >= static_cast<int>(controller_->States().size()) ||
      controller_->States()[static_cast<std::size_t>(state)].layer != layer)
    return;
  LayerState& l = layers_[static_cast<std::size_t>(layer)];
  const ControllerState& s = controller_->States()[static_cast<std::size_t>(state)];
  std::vector<PendingEvent> events;
  if (l.current.state != state || l.transitioning) {
    l.transitioning = false;
    l.next = Playback{};
    l.current = Playback{state, normalizedTime, false};
    // A jump has no earlier time to count from, so an empty span with its start included sends
    // just the events exactly at the new time.
    if (fireEvents) CollectEvents(s, normalizedTime, normalizedTime, true, events);
  } else {
    // Moving from 0.4 to 0.9 sends an event at 0.5; moving back from 0.9 to 0.4 sends none, as
    // CollectEvents returns when the end lies before the start.
    if (fireEvents) CollectEvents(s, l.current.time, normalizedTime, l.current.fresh, events);
    l.current.time = normalizedTime;
    l.current.fresh = false;
  }
  SendEvents(events);
  RunIKPass();
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* call) const {
  if (!controller_) {
    logOnce_.Write(LogLevel::Warning, "no controller", "Animator on {0} has no controller", gameObject().Name());
    return -1;
  }
  int index = controller_->FindParameter(name);
  // parameters_ dates from the last Rebind, so a parameter added to the controller since then
  // counts as missing instead of being read out of range.
  if (index < 0 || static_cast<std::size_t>(index) >= parameters_.size()) {
    logOnce_.Write(LogLevel::Warning, "parameter " + std::string(name),
                   "Animator on {0}: parameter '{1}' does not exist", gameObject().Name(), name);
    return -1;
  }
  auto actual = controller_->parameters[static_cast<std::size_t>(index)].type;
  // Types that IsFlag accepts can stand in for one another, as they share the field `b`.
  if (actual != type && !(IsFlag(actual) && IsFlag(type))) {
    logOnce_.Write(LogLevel::Warning, "type " + std::string(name),
                   "Animator on {0}: {1} on parameter '{2}', which is a {3}", gameObject().Name(), call, name, actual);
    return -1;
  }
  return index;
}

void Animator::SetFloat(std::string_view name, float value) {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Float, "SetFloat");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Int, "SetInteger");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "SetBool");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "SetTrigger");
  // Stays set across steps until a transition that tests it starts, unless it is reset before
  // that.
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "ResetTrigger");
  if (i >= 0) parameters_[static_cast<std::size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Float, "GetFloat");
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Int, "GetInteger");
  return i >= 0 ? parameters_[static_cast<std::size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "GetBool");
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].b;
}
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- states

bool Animator::ResolveState(std::string_view state, int layer, const char* call, int& outLayer, int& outState) const {
  if (!controller_) {
    logOnce_.Write(LogLevel::Warning, "no controller", "Animator on {0} has no controller", gameObject().Name());
    return false;
  }
  // A negative layer searches from 0 upward and the first match wins. A layer past the end gives
  // the loop no turns and ends in the warning.
  int first = layer < 0 ? 0 : layer, last = layer < 0 ? LayerCount() - 1 : layer;
  for (int l = first; l <= last && l < LayerCount(); ++l) {
    int s = controller_->FindState(l, state);
    if (s >= 0) {
      outLayer = l;
      outState = s;
      return true;
    }
  }
  logOnce_.Write(LogLevel::Warning, std::string(call) + " " + std::string(state),
                 "Animator on {0}: {1} found no state '{2}' (layer {3})", gameObject().Name(), call, state, layer);
  return false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int l = 0, s = 0;
  if (!ResolveState(state, layer, "Play", l, s)) return;
  LayerState& ls = layers_[static_cast<std::size_t>(l)];
  bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  ls.transitioning = false;
  ls.next = Playback{};
  // Compared with the current state, not with the one being entered: playing the target of a
  // running transition starts that target at 0 instead of keeping its progress.
  if (keep && ls.current.state == s) return;
  ls.current = Playback{s, keep ? 0.0 : static_cast<double>(normalizedTime), true};
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedOffset) {
  int l = 0, s = 0;
  if (!ResolveState(state, layer, "CrossFade", l, s)) return;
  LayerState& ls = layers_[static_cast<std::size_t>(l)];
  // A cross-fade during a transition starts from the state being entered.
  if (ls.transitioning) {
    ls.current = ls.next;
    ls.transitioning = false;
  }
  // An empty layer has nothing to fade from, so the state is entered at once, whatever the
  // duration.
  if (ls.current.state < 0) {
    ls.current = Playback{s, normalizedOffset, true};
    return;
  }
  StartTransition(ls, s, seconds, normalizedOffset);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
  int l = 0, s = 0;
  if (!ResolveState(state, layer, "CrossFade", l, s)) return;
  const LayerState& ls = layers_[static_cast<std::size_t>(l)];
  // Picks the state that CrossFadeInFixedTime will fade from, so the duration is measured on the
  // right one.
  const Playback& from = ls.transitioning ? ls.next : ls.current;
  double length = from.state >= 0 ? EffectiveLength(controller_->States()[static_cast<std::size_t>(from.state)]) : 0;
  // Passes the layer already found, so the second lookup cannot settle on another. On an empty
  // layer the length is 0, and so is the duration.
  CrossFadeInFixedTime(state, static_cast<float>(normalizedDuration * length), l, normalizedOffset);
}

AnimatorStateInfo Animator::Info(const Playback& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const ControllerState& s = controller_->States()[static_cast<std::size_t>(p.state)];
  info.valid = true;
  info.fullPathName = s.fullPath;
  info.shortName = s.shortName;
  info.normalizedTime = static_cast<float>(p.time);
  info.length = static_cast<float>(EffectiveLength(s));
  info.speed = static_cast<float>(StateSpeed(s));
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return Info(layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount() || !layers_[static_cast<std::size_t>(layer)].transitioning) return {};
  return Info(layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].transitioning;
}

bool Animator::HasState(int layer, std::string_view state) const {
  return controller_ && controller_->FindState(layer, state) >= 0;
}

// ---------------------------------------------------------------- layers

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->Layers().size())) return {};
  return controller_->Layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  const auto& layers = controller_->Layers();
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 is refused and keeps the weight Rebind gave it. NaN is turned away because std::clamp
  // would let it through.
  if (layer <= 0 || layer >= LayerCount() || std::isnan(weight)) return;
  // Step does not read the weight, so a layer at 0 still advances, changes state and sends its
  // events.
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- IK

const Animator::IKGoalState& Animator::Goal(AvatarIKGoal goal) const {
  // Keeps the index inside goals_ for an enum value made by a cast: 7 ends up at 3.
  return goals_[std::clamp(static_cast<int>(goal), 0, 3)];
}
Animator::IKGoalState& Animator::Goal(AvatarIKGoal goal) { return goals_[std::clamp(static_cast<int>(goal), 0, 3)]; }

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace engine
