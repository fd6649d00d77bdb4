/*
 * Logs each activity call and forwards it to the backend in the shared slot, the simulated
 * activity unless a host set another. In the simulated one, every call is built as an AndroidCall
 * and goes through Record, which stores it, runs the responder and may throw. The getters read
 * their tables only after that, so a responder can still set the answer that the running getter
 * returns.
 */
#include "engine/platform_services/android_activity.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform_services/backend_slot.h"

namespace engine {

namespace {

using ActivityState = detail::BackendSlot<IAndroidActivityBackend, SimulatedActivity>;

ActivityState& State() {
  static ActivityState state;
  return state;
}

// A method without an entry gives a value-initialized result, false or 0. The name is copied into
// a std::string because these maps have no transparent comparison and cannot be searched by
// string_view.
template <class Map>
auto Answer(const Map& table, std::string_view method) -> typename Map::mapped_type {
  auto it = table.find(std::string(method));
  return it == table.end() ? typename Map::mapped_type{} : it->second;
}

// The quotes keep a text that reads null apart from an absent one: "null" against null.
std::string TextForLog(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "null"; }

}  // namespace

void SimulatedActivity::Record(AndroidCall call) {
  // Stored before anything can throw, so Calls() also shows the calls that failed.
  calls_.push_back(call);
  // The responder may post replies or change the tables; it sees its own copy.
  if (responder_) responder_(call);
  // Read after the responder ran, so a SetThrows made by it already affects this call. Acquire has
  // a flag of its own because its method name is empty; a name in throwing_ applies to Call and to
  // the getters alike.
  const bool throws = call.kind == AndroidCallKind::Acquire ? acquireThrows_ : throwing_.count(call.method) > 0;
  if (throws)
    throw std::runtime_error(call.kind == AndroidCallKind::Acquire ? "the simulated activity has no current activity"
                                                                   : "the simulated activity's method " + call.method +
                                                                         " threw");
}

void SimulatedActivity::SetThrows(const std::string& method, bool throws) {
  if (throws)
    throwing_.insert(method);
  else
    throwing_.erase(method);
}

void SimulatedActivity::AcquireCurrentActivity() { Record({AndroidCallKind::Acquire, {}, 0, std::nullopt}); }

void SimulatedActivity::Call(std::string_view method, std::int32_t code, const std::optional<std::string>& text) {
  Record({AndroidCallKind::Call, std::string(method), code, text});
}

bool SimulatedActivity::CallBool(std::string_view method) {
  Record({AndroidCallKind::Bool, std::string(method), 0, std::nullopt});
  return Answer(bools_, method);
}

std::int32_t SimulatedActivity::CallInt(std::string_view method) {
  Record({AndroidCallKind::Int, std::string(method), 0, std::nullopt});
  return Answer(ints_, method);
}

std::int64_t SimulatedActivity::CallLong(std::string_view method) {
  Record({AndroidCallKind::Long, std::string(method), 0, std::nullopt});
  return Answer(longs_, method);
}

// Getter reads of the same method have another kind and are left out. The result holds copies, so
// it stays valid after ClearCalls.
std::vector<AndroidCall> SimulatedActivity::CallsTo(std::string_view method) const {
  std::vector<AndroidCall> out;
  for (const AndroidCall& c : calls_)
    if (c.kind == AndroidCallKind::Call && c.method == method) out.push_back(c);
  return out;
}

void AndroidActivity::AcquireCurrentActivity() {
  // Here and in the methods below the line is logged before forwarding, so it is written even when
  // the backend throws.
  Log::Info("AndroidActivity: acquire the current activity");
  State().backend->AcquireCurrentActivity();
}

void AndroidActivity::Call(std::string_view method, std::int32_t code, const std::optional<std::string>& text) {
  Log::Info("AndroidActivity: {0}({1}, {2})", method, code, TextForLog(text));
  State().backend->Call(method, code, text);
}

bool AndroidActivity::CallBool(std::string_view method) {
  Log::Info("AndroidActivity: {0}() as bool", method);
  return State().backend->CallBool(method);
}

std::int32_t AndroidActivity::CallInt(std::string_view method) {
  Log::Info("AndroidActivity: {0}() as int", method);
  return State().backend->CallInt(method);
}

std::int64_t AndroidActivity::CallLong(std::string_view method) {
  Log::Info("AndroidActivity: {0}() as long", method);
  return State().backend->CallLong(method);
}

void AndroidActivity::SetBackend(std::shared_ptr<IAndroidActivityBackend> backend) { State().Set(std::move(backend)); }

SimulatedActivity& AndroidActivity::Headless() { return *State().headless; }

// The old simulated activity goes with its slot, so fetch Headless() again after a reset.
void AndroidActivity::Reset() { State() = ActivityState(); }

}  // namespace engine
