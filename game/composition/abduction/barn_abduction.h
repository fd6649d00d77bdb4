#pragma once
// BarnAbduction: the barn as an abduction place. Its sequence takes back what
// the barn's dispenser handed out, mends the weak fence, plays the barn
// cut-scene and runs the place's events.
// SetFirstAbduction (the lair's first plot state) switches the cut-scene to the
// first-abduction one and marks every later barn abduction of this scene as a
// first one: each ends with the first-abduction events, while its cut-scene is
// the default one from the second time on.
#include <vector>

#include "engine/scene/ref.h"
#include "game/antagonist/abducting.h"
#include "game/world/cut_scene_changer.h"
#include "game/world/item_giver.h"
#include "game/world/obstacles/weak_fence.h"

namespace game {

class BarnAbduction : public BaseAbduction {
public:
  using Interfaces = engine::di::Interfaces<IAbducting>;

  game::AbductionType AbductionType() const override { return AbductionType::Barn; }
  void SetFirstAbduction();
  bool IsFirst() const { return _isFirst; }

  template <class V>
  void Fields(V& v) {
    BaseAbduction::Fields(v);
    v("_weakFence", _weakFence);
    v("_itemsGiver", _itemsGiver);
    v("_cutscene", _cutscene);
    v("_firstAbduction", _firstAbduction);
    v("_defaultAbduction", _defaultAbduction);
    v("_firstAbductionEvents", _firstAbductionEvents);
  }

protected:
  engine::Task<> OnAbduct(Player& player, const AbductionEvents& events) override;

private:
  void SwitchCutscene(const engine::Ref<BaseAnimation>& animation, const char* field);

  engine::Ref<WeakFence> _weakFence;
  engine::Ref<ItemGiver> _itemsGiver;
  engine::Ref<CutSceneChanger> _cutscene;
  engine::Ref<BaseAnimation> _firstAbduction;
  engine::Ref<BaseAnimation> _defaultAbduction;
  AbductionEvents _firstAbductionEvents;
  bool _isFirst = false;
};

}  // namespace game
