#pragma once
// CellarAbduction: the curbstone closes the cellar passage again, the cellar
// cut-scene plays, then the place's events run.
#include "engine/scene/ref.h"
#include "game/antagonist/abducting.h"
#include "game/world/cut_scene_player.h"
#include "game/world/obstacles/lair_curbstone.h"

namespace game {

class CellarAbduction : public BaseAbduction {
public:
  using Interfaces = engine::di::Interfaces<IAbducting>;

  game::AbductionType AbductionType() const override { return AbductionType::Cellar; }

  template <class V>
  void Fields(V& v) {
    BaseAbduction::Fields(v);
    v("_lairCurbstone", _lairCurbstone);
    v("_cutscene", _cutscene);
  }

protected:
  engine::Task<> OnAbduct(Player& player, const AbductionEvents& events) override;

private:
  engine::Ref<LairCurbstone> _lairCurbstone;
  engine::Ref<CutScenePlayer> _cutscene;
};

}  // namespace game
