#pragma once
// SerializedEvent: an event configured in content (button clicks, toggle
// changes...) plus listeners added at run time. Content lists persistent calls:
//   "onClick": [{"target": {"$ref": "Menu/Start"}, "method": "Play"},
//               {"target": {"$ref": "Audio"}, "method": "SetVolume", "argument": 0.5}]
// A call's method is found by name on the first component of the target object
// whose class registered it (TypeRegistry::Method). A method that takes an
// argument gets the call's own "argument", or else the event's argument.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/content_reader.h"

namespace engine {

struct PersistentCall {
  Ref<Component> target;
  const TypeInfo* type = nullptr;
  const TypeMethod* method = nullptr;
  bool hasArgument = false;
  MethodArgument argument;
};

namespace detail {
PersistentCall ReadPersistentCall(ContentReader& reader, const Json& entry, const std::string& path);
// Calls `call` with its own argument or `dynamic`; guarded like every engine-to-game call.
void InvokePersistent(const PersistentCall& call, const MethodArgument& dynamic);
void LogEventException(const char* what);

template <class T>
MethodArgument ToMethodArgument(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>)
    return value;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<int>(value);
  else
    return std::monostate{};
}
}  // namespace detail

template <class... Args>
class SerializedEvent {
  static_assert(sizeof...(Args) <= 1, "a serialized event carries at most one argument");

public:
  EventToken AddListener(std::function<void(Args...)> listener) { return runtime_.Subscribe(std::move(listener)); }
  bool RemoveListener(EventToken token) { return runtime_.Unsubscribe(token); }
  void RemoveAllListeners() { runtime_.Clear(); }
  std::size_t PersistentCount() const { return calls_.size(); }
  std::size_t ListenerCount() const { return runtime_.Count(); }

  // Persistent calls in content order, then the run-time listeners. Each call
  // that throws is logged and the next one runs.
  void Invoke(const std::remove_cvref_t<Args>&... args) {
    MethodArgument dynamic;
    if constexpr (sizeof...(Args) == 1) dynamic = (detail::ToMethodArgument(args), ...);
    for (const PersistentCall& call : calls_) detail::InvokePersistent(call, dynamic);
    try {
      runtime_.Raise(args...);
    } catch (const std::exception& e) {
      detail::LogEventException(e.what());
    }
  }

  void ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
    if (!value.is_array()) reader.Fail(path, "expected a list of calls");
    calls_.clear();
    for (std::size_t i = 0; i < value.size(); ++i)
      calls_.push_back(detail::ReadPersistentCall(reader, value[i], path + "[" + std::to_string(i) + "]"));
  }

private:
  std::vector<PersistentCall> calls_;
  Event<Args...> runtime_;
};

}  // namespace engine
