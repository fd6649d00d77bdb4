#pragma once
// The second installer of every game scene: the player, the antagonist and the
// services around them.
#include "engine/scene/content_refs.h"
#include "engine/scene/context.h"
#include "game/player/player_bindings.h"

namespace game {

class CharactersInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  template <class V>
  void Fields(V& v) {
    v("_playerBindings", _playerBindings);
  }

private:
  void BindPlayer(engine::di::Container& container);
  void BindAntagonist(engine::di::Container& container);
  void BindGameEnders(engine::di::Container& container);
  void BindVisualization(engine::di::Container& container);

  engine::TemplateRef<PlayerBindings> _playerBindings;
};

}  // namespace game
