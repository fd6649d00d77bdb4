#pragma once
// Text: a graphic that shows a line or block of UTF-8 text. A Localize
// component beside it (engine/localization) keeps it in the current language.
#include <string>

#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
            LowerRight)

class Text final : public Graphic {
public:
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

  template <class V>
  void Fields(V& v) {
    Graphic::Fields(v);
    v("text", text_);
    v("fontSize", fontSize_);
    v("alignment", alignment_);
  }

private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
