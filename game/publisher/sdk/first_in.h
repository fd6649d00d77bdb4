#pragma once
// FirstIn: the boot scene's login. The first one to wake becomes Instance(),
// keeps its object across scene loads, installs the login handlers on the SDK
// channel, asks for a splash ad (unless already logged in), and logs in on its
// first frame. Every login success the channel reports (now or later) submits
// the placeholder role data and loads the scene at build index 1, the menu;
// while another single-mode load is pending that load is skipped with a
// warning. A later FirstIn (the boot scene loaded again) destroys its own
// object at once. A login failure only logs; the scene stays.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/publisher/sdk/user_extra_data.h"

namespace game {

class FirstIn : public engine::Component {
public:
  static constexpr int kMenuBuildIndex = 1;

  // The live boot component, or null.
  static FirstIn* Instance();

  // The role data submitted after every login success.
  static VEKUserExtraData RoleData();

  template <class V>
  void Fields(V&) {}

protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
