#pragma once
// LocalizedString: a field holding a localisation term. In content it is the
// term itself or {"term": "Menu/Play"}; null or "" is the empty string, whose
// translation is nothing.
#include <optional>
#include <string>

#include "engine/scene/content_reader.h"

namespace engine::localization {

class LocalizedString {
public:
  LocalizedString() = default;
  explicit LocalizedString(std::string term) : term_(std::move(term)) {}

  const std::string& Term() const { return term_; }
  void SetTerm(std::string term) { term_ = std::move(term); }
  bool IsEmpty() const { return term_.empty(); }

  // The term's text in the current language, or nothing.
  std::optional<std::string> Translation() const;
  // The translation, or "" when there is none.
  std::string ToString() const;

  bool operator==(const LocalizedString&) const = default;

  void ReadContent(ContentReader& reader, const Json& value, const std::string& path);

private:
  std::string term_;
};

}  // namespace engine::localization
