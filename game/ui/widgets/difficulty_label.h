#pragma once
// DifficultyLabel: the menu's toggle for one difficulty. Select turns its toggle
// on; once it has the completed-games record, a difficulty already completed
// shows its background in the completed colour.
// Content fields: "Image", "Toggle", "_value", "_background", "_completeColor".
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "game/base/settings/game_enums.h"
#include "game/base/ui/label_selector.h"
#include "game/core/progress/complete_game_serializer.h"

namespace game {

class DifficultyLabel : public MenuLabel<Difficulty> {
public:
  void Construct(CompleteGameSerializer& completeGame);
  void Select() override;

  template <class V>
  void Fields(V& v) {
    MenuLabel<Difficulty>::Fields(v);
    v("_background", _background);
    v("_completeColor", _completeColor);
  }

private:
  engine::Ref<engine::ui::Image> _background;
  engine::Color _completeColor = engine::Color::White();
};

}  // namespace game
