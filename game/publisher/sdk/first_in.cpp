/*
 * Takes the player from start-up through login to the menu. Awake keeps one persistent instance
 * and fills in the channel's callbacks, Start then asks for the login, and a successful answer
 * sends the role data and loads the menu scene. The instance is remembered per engine through a
 * Ref, which reads as empty once the component is destroyed.
 */
#include "game/publisher/sdk/first_in.h"

#include "engine/core/log.h"
#include "engine/runtime/engine_local.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

using engine::Log;

namespace {

struct FirstInState {
  engine::Ref<FirstIn> instance;
};
FirstInState& State() { return engine::EngineLocal<FirstInState>(); }

void OnLoginSuccess(const SdkText&) {
  Log::Info("登录成功,进入游戏...");
  VekSDKManager::Instance().submitExtraData(FirstIn::RoleData());
  engine::SceneManager& scenes = engine::SceneManager::Get();
  // The role data has already been sent at this point; only the scene load is skipped, so that two
  // loads do not overlap.
  if (scenes.IsLoading()) {
    Log::Warning("FirstIn: a scene load is pending; the menu is not loaded again");
    return;
  }
  scenes.LoadSceneAsync(FirstIn::kMenuBuildIndex);
}

}  // namespace

FirstIn* FirstIn::Instance() { return State().instance.Get(); }

VEKUserExtraData FirstIn::RoleData() {
  VEKUserExtraDataBuilder builder;
  // A reference into the builder, so the fields set below are part of what builder() returns.
  VEKUserExtraData& d = builder.data;
  d.dataType = 2;
  d.roleID = "角色_ID";
  d.roleName = "角色名称";
  d.roleLevel = "1";
  d.serverID = 12345;
  d.serverName = "1大区";
  d.moneyNum = 100;
  d.vip = "1";
  d.roleGender = 1;
  d.professionID = "123";
  d.professionName = "圣骑士";
  d.power = "123456789";
  d.partyID = "123";
  d.partyName = "宇宙无敌超级厉害帮";
  return builder.builder();
}

void FirstIn::Awake() {
  FirstInState& state = State();
  // A duplicate leaves before it touches the channel, so the first instance's callbacks stay in
  // place.
  if (state.instance) {
    engine::Destroy(gameObject());
    return;
  }
  state.instance = this;
  // The root is made persistent, not just this object, so everything under the same root stays
  // through scene changes.
  gameObject().GetWorld().MakePersistent(gameObject().transform().Root().gameObject());

  VekSDKManager& sdk = VekSDKManager::Instance();
  VekSDKInterface& channel = VekSDKManager::Channel();
  // A free function and lambdas without captures: the channel holds no pointer to this component
  // and can call them even after it is gone.
  channel.OnLoginSuccess = &OnLoginSuccess;
  channel.OnLoginFail = [] { Log::Error("登录失败！"); };
  channel.OnLoginOut = [] { Log::Info("用户账号登出！"); };
  channel.OnInitSDKSuccessful = [] { Log::Info("初始化成功，登录游戏"); };
  channel.OnInitSDKFail = [] { Log::Info("SDK初始化失败！"); };
  if (!sdk.IsLogin) sdk.ShowSplash(nullptr, nullptr, nullptr, nullptr);
  channel.OnSwitchAccount = [] {
    Log::Error("切换账号成功！");
    Log::Error("Account switching succeeded");
  };
}

// Awake has set the callbacks by now, so even a login answered at once finds its handler.
void FirstIn::Start() { VekSDKManager::Instance().Login(); }

}  // namespace game
