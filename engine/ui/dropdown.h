#pragma once
// Dropdown: a choice of one option out of a list; `Value` is the option's index.
// onValueChanged is raised only when the value changes. A click opens the list:
// a child object "Dropdown List" with one child "Item <index>" per option, each
// a DropdownItem that picks its option and closes the list when clicked (so a
// script can click "Menu/Graphics/Dropdown List/Item 2"). A second click, or
// disabling the dropdown, closes the list.
#include <string>
#include <vector>

#include "engine/scene/serialized_event.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

struct DropdownOption {
  std::string text;
  Ref<Sprite> image;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("image", image);
  }
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
  SerializedEvent<int> onValueChanged;

  int Value() const { return value_; }
  // Clamped to the options; ignored when there are none.
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  const std::vector<DropdownOption>& Options() const { return options_; }
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option on the caption text and image.
  void RefreshShownValue();

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();

  void OnPointerClick(PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("options", options_);
    v("value", value_);
    v("captionText", captionText_);
    v("captionImage", captionImage_);
    v("onValueChanged", onValueChanged);
  }

protected:
  void Awake() override;
  void OnDisable() override;

private:
  friend class DropdownItem;
  void Set(int index, bool notify);
  void Pick(int index);

  std::vector<DropdownOption> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
  Ref<GameObject> list_;
};

// One entry of an open dropdown's list (made by the dropdown).
class DropdownItem final : public Selectable, public IPointerClickHandler {
public:
  Dropdown* Owner() const { return owner_.Get(); }
  int Index() const { return index_; }
  void OnPointerClick(PointerEventData& event) override;

private:
  friend class Dropdown;
  Ref<Dropdown> owner_;
  int index_ = 0;
};

}  // namespace engine::ui
