#pragma once
// AndroidActivity: the current Android activity of the application, reached
// by method name. It knows no protocol: game code calls a method with an
// integer and an optional text, or reads a bool, int or 64-bit value from a
// method without arguments. Every outbound call writes one information log
// line. A host on a device installs a backend over the real activity; every
// other run uses SimulatedActivity, which records every call in order, answers
// the getters from a table a test fills (false or 0 otherwise), throws where a
// test says, and hands each call to a test's responder (which may post the
// replies a device would send). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace engine {

enum class AndroidCallKind { Acquire, Call, Bool, Int, Long };
ENGINE_ENUM(AndroidCallKind, Acquire, Call, Bool, Int, Long)

struct AndroidCall {
  AndroidCallKind kind = AndroidCallKind::Call;
  std::string method;  // empty for Acquire
  std::int32_t code = 0;
  std::optional<std::string> text;  // no value: a null text (Call only)
  bool operator==(const AndroidCall&) const = default;
};

class IAndroidActivityBackend {
public:
  virtual ~IAndroidActivityBackend() = default;
  // Reads the current activity; throws when there is none.
  virtual void AcquireCurrentActivity() = 0;
  // Each throws when the activity's method does.
  virtual void Call(std::string_view method, std::int32_t code, const std::optional<std::string>& text) = 0;
  virtual bool CallBool(std::string_view method) = 0;
  virtual std::int32_t CallInt(std::string_view method) = 0;
  virtual std::int64_t CallLong(std::string_view method) = 0;
};

class SimulatedActivity final : public IAndroidActivityBackend {
public:
  void AcquireCurrentActivity() override;
  void Call(std::string_view method, std::int32_t code, const std::optional<std::string>& text) override;
  bool CallBool(std::string_view method) override;
  std::int32_t CallInt(std::string_view method) override;
  std::int64_t CallLong(std::string_view method) override;

  // The getters' answers by method name.
  void SetBool(const std::string& method, bool value) { bools_[method] = value; }
  void SetInt(const std::string& method, std::int32_t value) { ints_[method] = value; }
  void SetLong(const std::string& method, std::int64_t value) { longs_[method] = value; }
  // Calls of `method` throw (after they were recorded and seen by the responder).
  void SetThrows(const std::string& method, bool throws = true);
  void SetAcquireThrows(bool throws) { acquireThrows_ = throws; }
  // Sees every call, in order, after it was recorded.
  void SetResponder(std::function<void(const AndroidCall&)> responder) { responder_ = std::move(responder); }

  const std::vector<AndroidCall>& Calls() const { return calls_; }
  // The calls of kind Call to `method`, in order.
  std::vector<AndroidCall> CallsTo(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

private:
  void Record(AndroidCall call);

  std::map<std::string, bool> bools_;
  std::map<std::string, std::int32_t> ints_;
  std::map<std::string, std::int64_t> longs_;
  std::set<std::string, std::less<>> throwing_;
  bool acquireThrows_ = false;
  std::function<void(const AndroidCall&)> responder_;
  std::vector<AndroidCall> calls_;
};

class AndroidActivity {
public:
  static void AcquireCurrentActivity();
  static void Call(std::string_view method, std::int32_t code, const std::optional<std::string>& text);
  static bool CallBool(std::string_view method);
  static std::int32_t CallInt(std::string_view method);
  static std::int64_t CallLong(std::string_view method);

  // Null brings back the simulated activity.
  static void SetBackend(std::shared_ptr<IAndroidActivityBackend> backend);
  // The simulated activity (the one in use unless a host installed another).
  static SimulatedActivity& Headless();
  // Back to the start-up state: simulated, empty tables, nothing recorded (tests).
  static void Reset();
};

}  // namespace engine
