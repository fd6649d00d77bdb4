/*
 * Keeps an editable text within the rules of its content type and character limit. Typed text and
 * text set from code both end in Set, which checks the UTF-8, has Filter rebuild the whole text,
 * refreshes the display and only then tells listeners. Typing and submitting need focus, and
 * losing focus raises onEndEdit. Text loaded from content skips Set, so Awake cleans it without
 * raising an event.
 */
#include "engine/ui/input_field.h"

#include "engine/core/log.h"
#include "engine/platform/json_text.h"

namespace engine::ui {

namespace {

bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool IsAsciiLetter(std::string_view c) {
  return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}
bool IsControl(std::string_view c) { return c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7F); }

// Whether character `c` may follow `before` (the accepted text so far).
bool Accepts(InputContentType type, std::string_view before, std::string_view c) {
  if (IsControl(c)) return false;
  switch (type) {
    case InputContentType::Standard:
    case InputContentType::Password: return true;
    // `before` holds only accepted characters, so a minus can still lead after refused ones: "a-5"
    // becomes "-5".
    case InputContentType::IntegerNumber: return IsDigit(c) || (c == "-" && before.empty());
    case InputContentType::DecimalNumber:
      // A second point is dropped but the digits after it stay: "1.2.3" becomes "1.23".
      return IsDigit(c) || (c == "-" && before.empty()) || (c == "." && before.find('.') == std::string_view::npos);
    case InputContentType::Pin: return IsDigit(c);
    case InputContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
    case InputContentType::Name: return !IsDigit(c) && (c.size() > 1 || IsAsciiLetter(c) || c == " " || c == "'" || c == "-");
    case InputContentType::EmailAddress:
      return IsDigit(c) || IsAsciiLetter(c) || (c.size() == 1 && std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c[0]) != std::string_view::npos);
  }
  return false;
}

// Removes the last character of valid UTF-8 text.
void PopCharacter(std::string& text) {
  while (!text.empty()) {
    // UTF-8 continuation bytes look like 10xxxxxx; popping goes on through them until the lead
    // byte is gone, so a two-byte "é" takes two rounds.
    const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
    text.pop_back();
    if (!continuation) break;
  }
}

}  // namespace

std::string InputField::Filter(std::string_view text) const {
  std::string out;
  int count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) break;  // the callers checked the text
    std::string_view c = text.substr(pos, length);
    pos += length;
    // Only accepted characters count: with a limit of 3, "1a23" as an integer gives "123".
    if (characterLimit_ > 0 && count >= characterLimit_) break;
    if (!Accepts(contentType_, out, c)) continue;
    out.append(c);
    ++count;
  }
  return out;
}

void InputField::Set(const std::string& text, bool notify) {
  if (!IsValidUtf8(text)) {
    Log::Error("Input field {0}: the text is not valid UTF-8; it was not changed", gameObject().Path());
    return;
  }
  std::string filtered = Filter(text);
  // Text that filters to the current value raises no event, which also ends the loop when a
  // listener sets the same text again.
  if (filtered == text_) return;
  text_ = std::move(filtered);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Runs the current text through Set again, so a lower limit cuts it at once and listeners hear
  // of it.
  Set(text_, true);
}

std::string InputField::DisplayedText() const {
  if (contentType_ != InputContentType::Password && contentType_ != InputContentType::Pin) return text_;
  std::size_t count = 0;
  for (unsigned char c : text_)
    if ((c & 0xC0) != 0x80) ++count;
  return std::string(count, '*');
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActive() || !IsInteractable()) return;
  // Set before Select, because OnSelect calls this method again and must find the field already
  // focused.
  focused_ = true;
  if (!IsSelected()) Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::TypeText(std::string_view typed) {
  if (!focused_ || !IsActive() || !IsInteractable()) return;
  if (!IsValidUtf8(typed)) {
    Log::Error("Input field {0}: typed text that is not valid UTF-8 was refused", gameObject().Path());
    return;
  }
  // Backspaces are applied to a copy before filtering, which would drop them as control
  // characters. One call raises onValueChanged at most once, however many characters it brings.
  std::string next = text_;
  for (char c : typed) {
    if (c == '\b')
      PopCharacter(next);
    else
      next.push_back(c);
  }
  Set(next, true);
}

void InputField::Submit() {
  if (!focused_) return;
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Awake() {
  if (!IsValidUtf8(text_)) {
    Log::Error("Input field {0}: the text is not valid UTF-8; it starts empty", gameObject().Path());
    text_.clear();
  }
  if (characterLimit_ < 0) characterLimit_ = 0;
  text_ = Filter(text_);
  Show();
}

void InputField::OnDisable() {
  // A field disabled while focused still raises onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Show() {
  if (Text* text = textComponent_.Get()) text->SetText(DisplayedText());
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine::ui
