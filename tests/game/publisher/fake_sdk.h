#pragma once
// The publisher's SDK as a device would run it, over the simulated activity:
// it reads each "ReciveMessageFromGame" call and answers through script
// messages to "VekReceive", as the native side does. Login (code 1) answers
// type 2; a rewarded video (code 5) answers type 7 with `rewardCode`. Answers
// arrive on a later frame, never inside the request. The protocol lives here
// only: the game's code knows it from its own side.
#include <string>

#include "engine/platform_services/android_activity.h"
#include "engine/runtime/engine.h"
#include <nlohmann/json.hpp>

namespace testing_support {

class FakeSdk {
public:
  static constexpr int kLogin = 1, kShowRewardedVideo = 5;

  // Installs itself as the simulated activity's responder.
  explicit FakeSdk(engine::Engine& engine) : engine_(engine) {
    engine::AndroidActivity::Headless().SetResponder([this](const engine::AndroidCall& call) { Respond(call); });
  }
  ~FakeSdk() { engine::AndroidActivity::Headless().SetResponder(nullptr); }
  FakeSdk(const FakeSdk&) = delete;
  FakeSdk& operator=(const FakeSdk&) = delete;

  std::string rewardCode = "1";
  std::string loginMsg;
  bool answers = true;

  // Posts {"type": type, "msg": msg} to the receiver, as the SDK does.
  void Send(int type, const std::string& msg) {
    engine_.PostScriptMessage("VekReceive", "recieveMessageFromAndroid",
                              nlohmann::ordered_json{{"type", type}, {"msg", msg}}.dump());
  }

private:
  void Respond(const engine::AndroidCall& call) {
    if (!answers || call.kind != engine::AndroidCallKind::Call || call.method != "ReciveMessageFromGame") return;
    if (call.code == kLogin) Send(2, loginMsg);
    if (call.code == kShowRewardedVideo) Send(7, rewardCode);
  }

  engine::Engine& engine_;
};

}  // namespace testing_support
