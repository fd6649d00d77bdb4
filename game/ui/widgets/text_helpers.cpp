/*
 * Passes a localization term or a plain string to a text on request; CopyText copies once per
 * call, so later changes of From are not followed.
 */
#include "game/ui/widgets/text_helpers.h"

#include "engine/core/log.h"

namespace game {

void LocalizeText::Localize() {
  engine::localization::Localize* text = _text.Get();
  if (!text) {
    engine::Log::Error("{0}: LocalizeText has no text to localize", gameObject().Name());
    return;
  }
  text->SetTerm(_localizedString.Term());
}

void CopyText::Data::Copy() const {
  engine::ui::Text* from = From.Get();
  engine::ui::Text* to = To.Get();
  if (from && to) to->SetText(from->GetText());
}

}  // namespace game
