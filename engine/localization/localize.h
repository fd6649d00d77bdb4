#pragma once
// Localize: keeps the Text on its object in the current language. The text
// shows its term's translation, or nothing when the term has none (a warning
// names the term once per language); an empty term leaves the text alone.
// LocalizeDropdown: the same for the option texts of the Dropdown on its object.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine::localization {

class Localize final : public Component {
public:
  const std::string& Term() const { return term_; }
  // Applies at once, active or not.
  void SetTerm(const std::string& term);
  // Shows the current translation of the term.
  void OnLocalize();

  template <class V>
  void Fields(V& v) {
    v("term", term_);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::string term_;
  EventToken languageToken_;
};

class LocalizeDropdown final : public Component {
public:
  // One term per option, in option order.
  const std::vector<std::string>& Terms() const { return terms_; }
  void SetTerms(std::vector<std::string> terms);
  // Rewrites the dropdown's option texts (images and the value stay) and its caption.
  void OnLocalize();

  template <class V>
  void Fields(V& v) {
    v("terms", terms_);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<std::string> terms_;
  EventToken languageToken_;
};

}  // namespace engine::localization
