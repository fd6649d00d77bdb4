#pragma once
// The main menu's installer: the start of a new or continued run and the option selectors.
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "game/base/ui/label_selector.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class MenuInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  template <class V>
  void Fields(V& v) {
    v("_difficulty", _difficulty);
    v("_graphics", _graphics);
    v("_startAnimation", _startAnimation);
    v("_continueAnimation", _continueAnimation);
  }

private:
  void BindPageSelection(engine::di::Container& container);
  void BindGameStateSetter(engine::di::Container& container);

  engine::Ref<SelectDifficulty> _difficulty;
  engine::Ref<SelectGraphics> _graphics;
  engine::Ref<BaseAnimation> _startAnimation;
  engine::Ref<BaseAnimation> _continueAnimation;
};

}  // namespace game
