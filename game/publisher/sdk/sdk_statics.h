#pragma once
// The SDK bridge's application-wide state, kept with the running engine.
#include <memory>

#include "engine/runtime/engine_local.h"
#include "engine/scene/ref.h"
#include "game/publisher/sdk/vek_sdk_interface.h"

namespace game {

class VekSDKManager;
class VekSDKCallback;

struct SdkStatics {
  engine::Ref<VekSDKManager> instance;
  engine::Ref<VekSDKCallback> callback;
  std::unique_ptr<VekSDKInterface> channel;
};

inline SdkStatics& Sdk() { return engine::EngineLocal<SdkStatics>(); }

}  // namespace game
