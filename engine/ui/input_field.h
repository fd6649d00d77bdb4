#pragma once
// InputField: an editable line of text. Clicking (or selecting) it focuses it;
// while focused, text typed by the player (EventSystem::TypeText) is added,
// filtered by the content type and cut at the character limit (counted in
// characters, not bytes). onValueChanged is raised when the text changes,
// onEndEdit when the field loses focus, onSubmit on a submit. Text that is not
// valid UTF-8 is refused with a logged error.
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/scene/serialized_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
ENGINE_ENUM(InputContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin)

class InputField : public Selectable, public IPointerClickHandler {
public:
  SerializedEvent<std::string> onValueChanged;
  SerializedEvent<std::string> onEndEdit;
  SerializedEvent<std::string> onSubmit;

  const std::string& GetText() const { return text_; }
  // Filtered and limited like typed text.
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  // 0: no limit.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  InputContentType ContentType() const { return contentType_; }
  void SetContentType(InputContentType type) { contentType_ = type; }
  // What the text component shows: the text, or one '*' per character for passwords and pins.
  std::string DisplayedText() const;

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Appends typed text while focused; a backspace character ('\b') removes the last character.
  void TypeText(std::string_view typed);
  void Submit();

  void OnPointerClick(PointerEventData& event) override;
  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void OnTextInput(std::string_view text) override { TypeText(text); }
  void OnSubmit() override { Submit(); }

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("text", text_);
    v("characterLimit", characterLimit_);
    v("contentType", contentType_);
    v("textComponent", textComponent_);
    v("placeholder", placeholder_);
    v("onValueChanged", onValueChanged);
    v("onEndEdit", onEndEdit);
    v("onSubmit", onSubmit);
  }

protected:
  void Awake() override;
  void OnDisable() override;

private:
  void Set(const std::string& text, bool notify);
  // The text filtered by the content type and cut at the limit.
  std::string Filter(std::string_view text) const;
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine::ui
