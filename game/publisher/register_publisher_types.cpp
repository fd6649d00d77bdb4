/*
 * Makes the publisher components known to the engine's type registry in a single call. The
 * registry learns of them only through this list, so a new component of this group needs its own
 * line.
 */
#include "game/publisher/register_publisher_types.h"

#include "engine/scene/type_registry.h"
#include "game/publisher/app_open_ads_visualizer.h"
#include "game/publisher/regional/oyra_components.h"
#include "game/publisher/sdk/first_in.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/publisher/sdk/toast_mgr.h"
#include "game/publisher/sdk/vek_sdk_callback.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

void RegisterPublisherTypes(engine::TypeRegistry& types) {
  types.Component<GameSetting>();
  types.Component<FirstIn>();
  types.Component<ToastMgr>();
  types.Component<VekSDKManager>();
  types.Component<VekSDKCallback>();
  // Ties the message name to the method that receives it. The component's registration above does
  // not mention the method, so both lines are needed for VekSDKCallback.
  types.Method<VekSDKCallback>(VekSDKCallback::kMessage, &VekSDKCallback::recieveMessageFromAndroid);
  types.Component<AppOpenAdsVisualizer>();
  types.Component<OyraNewGameMenu>();
  types.Component<OyraMapAdsPanel>();
  types.Component<OyraVersionBtn>();
  types.Component<OyraUrlButton>();
}

}  // namespace game
