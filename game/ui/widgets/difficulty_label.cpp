/*
 * Marks a completed difficulty when Construct receives the record; a completion recorded later
 * does not recolour the label until Construct runs again.
 */
#include "game/ui/widgets/difficulty_label.h"

namespace game {

void DifficultyLabel::Construct(CompleteGameSerializer& completeGame) {
  if (!completeGame.IsComplete(_value)) return;
  if (engine::ui::Image* background = _background.Get()) background->SetColor(_completeColor);
}

void DifficultyLabel::Select() {
  if (engine::ui::Toggle* toggle = Toggle.Get()) toggle->SetIsOn(true);
}

}  // namespace game
