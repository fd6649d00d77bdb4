/*
 * Puts translations into UI widgets and keeps them current. An enabled component subscribes to
 * language changes and applies its terms at once; disabling it ends the subscription. Both
 * components get their texts through TextOf, which reports a missing translation with the object's
 * path. LocalizedString looks its term up on demand and reports nothing.
 */
#include "engine/localization/localize.h"

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_string.h"
#include "engine/scene/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace engine::localization {

namespace {

// The term's translation; a missing one is reported and shows as nothing.
std::string TextOf(const std::string& term, const GameObject& where) {
  // Without an engine the text is empty and nothing is reported.
  Localization* l10n = Localization::Current();
  std::optional<std::string> text = l10n ? l10n->Translate(term) : std::nullopt;
  if (!text && l10n) l10n->ReportMissing(term, where.Path());
  return text.value_or(std::string());
}

// Follows the language while the component is enabled.
template <class C>
EventToken Follow(C& component) {
  // The handler holds a reference to the component, so it must be removed before the component
  // goes; OnDisable does that through Unfollow.
  Localization* l10n = Localization::Current();
  return l10n ? l10n->OnLanguageChanged([&component] { component.OnLocalize(); }) : EventToken{};
}

void Unfollow(EventToken& token) {
  if (!token) return;
  // Existing rather than Current, so that disabling a component does not load the tables just to
  // unsubscribe.
  if (Localization* l10n = Localization::Existing()) l10n->RemoveLanguageChanged(token);
  // An emptied token makes a second call do nothing.
  token = {};
}

}  // namespace

std::optional<std::string> LocalizedString::Translation() const {
  Localization* l10n = Localization::Current();
  return l10n ? l10n->Translate(term_) : std::nullopt;
}

std::string LocalizedString::ToString() const { return Translation().value_or(std::string()); }

void LocalizedString::ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
  if (value.is_null()) {
    term_.clear();
  } else if (value.is_string()) {
    term_ = value.get<std::string>();
  } else if (value.is_object()) {
    // Cleared first so that no earlier term can remain, whatever the object holds.
    term_.clear();
    ContentReader fields(reader.Context(), value, path);
    fields("term", term_);
    fields.CheckAllUsed();
  } else {
    reader.Fail(path, "expected a term, got " + ContentReader::Describe(value));
  }
}

void Localize::SetTerm(const std::string& term) {
  term_ = term;
  OnLocalize();
}

void Localize::OnLocalize() {
  if (term_.empty()) return;
  ui::Text* text = GetComponent<ui::Text>();
  if (!text) {
    Log::Error("Localize on {0} has no Text beside it", gameObject().Path());
    return;
  }
  text->SetText(TextOf(term_, gameObject()));
}

void Localize::OnEnable() {
  languageToken_ = Follow(*this);
  // Catches up with any change of language made while the component was disabled.
  OnLocalize();
}

void Localize::OnDisable() { Unfollow(languageToken_); }

void LocalizeDropdown::SetTerms(std::vector<std::string> terms) {
  terms_ = std::move(terms);
  OnLocalize();
}

void LocalizeDropdown::OnLocalize() {
  ui::Dropdown* dropdown = GetComponent<ui::Dropdown>();
  if (!dropdown) {
    Log::Error("LocalizeDropdown on {0} has no Dropdown beside it", gameObject().Path());
    return;
  }
  // Works on a copy to keep the images. The term count decides the size: with two options and
  // three terms a default option is added, and with one term the second option is dropped.
  std::vector<ui::DropdownOption> options = dropdown->Options();
  options.resize(terms_.size());
  // An empty term is not skipped here, unlike in Localize: its option's text becomes empty.
  for (std::size_t i = 0; i < terms_.size(); ++i) options[i].text = TextOf(terms_[i], gameObject());
  dropdown->SetOptions(std::move(options));
}

void LocalizeDropdown::OnEnable() {
  languageToken_ = Follow(*this);
  OnLocalize();
}

void LocalizeDropdown::OnDisable() { Unfollow(languageToken_); }

}  // namespace engine::localization
