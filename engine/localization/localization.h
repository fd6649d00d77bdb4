#pragma once
// Localization: string tables per language, one per engine. The languages are
// listed in project.json, the first being the language at start:
//   "localization": {"languages": ["English", "Russian"]}
// and each has a table content/Localization/<Language>.json of terms:
//   {"Menu/Play": "Play", "Menu/Quit": "Quit", "Hints/None": null}
// A term translates to the current language's text, or to nothing (a term the
// table lacks, an empty term, a null entry). There is no fallback to another
// language. A missing or damaged table logs one error and translates nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/runtime/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::localization {

class Localization final : public EngineSystem {
public:
  explicit Localization(Engine& engine);
  ~Localization() override;

  // The running engine's tables (read on first use); throws without an engine.
  static Localization& Get();
  // The same, or null without an engine.
  static Localization* Current();
  // The running engine's tables if they were read already, else null.
  static Localization* Existing();

  const std::vector<std::string>& Languages() const { return languages_; }
  // Empty when the project lists no language.
  const std::string& CurrentLanguage() const;
  // False (logged) for a language the project does not list. A change raises the
  // language-changed handlers; setting the current language again raises nothing.
  bool SetCurrentLanguage(std::string_view language);

  std::optional<std::string> Translate(std::string_view term) const;

  // Called after each change of language, in subscription order. A handler's
  // exception is logged and the next handler runs.
  EventToken OnLanguageChanged(std::function<void()> handler);
  bool RemoveLanguageChanged(EventToken token) { return languageChanged_.Unsubscribe(token); }

  // Logs once per language and term that a shown term has no translation.
  void ReportMissing(std::string_view term, std::string_view where);

private:
  using Table = std::unordered_map<std::string, std::optional<std::string>>;
  Table LoadTable(Engine& engine, const std::string& language);

  std::vector<std::string> languages_;
  std::vector<Table> tables_;
  std::size_t current_ = 0;
  Event<> languageChanged_;
  std::unordered_set<std::string> reported_;
};

}  // namespace engine::localization
