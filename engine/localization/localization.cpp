/*
 * Reads the project's language list and one string table per language, then answers lookups from
 * the current table. languages_ and tables_ run in parallel, and current_ indexes both. Changing
 * the language moves the index and then raises the event, so handlers look up the new texts. Bad
 * entries are logged and skipped, and do not stop the load.
 */
#include "engine/localization/localization.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_error.h"

namespace engine::localization {

namespace {
// Lets CurrentLanguage return a reference even when there is no language.
const std::string kNoLanguage;
}

Localization::Localization(Engine& engine) {
  const Json& raw = engine.Project().Raw();
  auto section = raw.find("localization");
  if (section == raw.end()) return;
  // The lookup is made on an object alone; for other kinds the end iterator stands in, and the
  // check below rejects them.
  auto languages = section->is_object() ? section->find("languages") : section->end();
  if (!section->is_object() || languages == section->end() || !languages->is_array()) {
    Log::Error("project.json: \"localization\" needs a list \"languages\"; no language is loaded");
    return;
  }
  for (const Json& entry : *languages) {
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      Log::Error("project.json: localization.languages holds {0}, which is no language name", entry.dump());
      continue;
    }
    std::string name = entry.get<std::string>();
    bool listed = false;
    for (const std::string& l : languages_) listed = listed || l == name;
    if (listed) {
      Log::Error("project.json: the language {0} is listed twice", name);
      continue;
    }
    // Both lists grow together, so a table has its language's index. A language whose table failed
    // to load is still listed, with an empty table. The name is moved last because LoadTable reads
    // it.
    tables_.push_back(LoadTable(engine, name));
    languages_.push_back(std::move(name));
  }
}

Localization::~Localization() = default;

Localization::Table Localization::LoadTable(Engine& engine, const std::string& language) {
  const std::string file = "Localization/" + language + ".json";
  Table table;
  if (!engine.Content().FileExists(file)) {
    Log::Error("Localization: {0} has no string table ({1})", language, file);
    return table;
  }
  try {
    const Json& json = engine.Content().LoadJson(file);
    if (!json.is_object()) {
      Log::Error("{0}: a string table is an object of terms", file);
      return table;
    }
    // A null term is stored without text and a term of another kind is left out; Translate gives
    // nothing for both.
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.value().is_string())
        table.emplace(it.key(), it.value().get<std::string>());
      else if (it.value().is_null())
        table.emplace(it.key(), std::nullopt);
      else
        Log::Error("{0}: the term {1} holds {2}, which is no text; it translates to nothing", file, it.key(),
                   it.value().dump());
    }
  } catch (const std::exception& e) {
    Log::Error("{0}", e.what());
    // Drops terms already read, so a failed load never leaves half a table.
    table.clear();
  }
  return table;
}

Localization& Localization::Get() { return Engine::Get().System<Localization>(); }

// Creates the system, and so reads the tables, if that has not happened yet.
Localization* Localization::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->System<Localization>() : nullptr;
}

Localization* Localization::Existing() {
  Engine* engine = Engine::Current();
  // Looks the system up without creating it, which suits cleanup code.
  return engine ? engine->FindSystem<Localization>() : nullptr;
}

const std::string& Localization::CurrentLanguage() const {
  return languages_.empty() ? kNoLanguage : languages_[current_];
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] != language) continue;
    if (i == current_) return true;
    // Must precede Raise, since handlers translate through current_.
    current_ = i;
    languageChanged_.Raise();
    return true;
  }
  Log::Error("Localization: {0} is not a language of the project", language);
  return false;
}

std::optional<std::string> Localization::Translate(std::string_view term) const {
  // With a table present current_ is a valid index: it starts at 0 and is changed just to indices
  // found in the list.
  if (term.empty() || tables_.empty()) return std::nullopt;
  const Table& table = tables_[current_];
  auto it = table.find(std::string(term));
  if (it == table.end()) return std::nullopt;
  return it->second;
}

EventToken Localization::OnLanguageChanged(std::function<void()> handler) {
  // The wrapper catches what derives from std::exception; anything else passes through to the code
  // that raised the event.
  return languageChanged_.Subscribe([handler = std::move(handler)] {
    try {
      handler();
    } catch (const std::exception& e) {
      Log::Error("Exception in a language-changed handler: {0}", e.what());
    }
  });
}

void Localization::ReportMissing(std::string_view term, std::string_view where) {
  // The line break keeps language and term apart in the key, as in "English", break, "Menu/Play".
  // Keys are kept, so returning to a language does not repeat its warnings.
  std::string key = CurrentLanguage() + "\n" + std::string(term);
  if (!reported_.insert(std::move(key)).second) return;
  Log::Warning("Localization: the term {0} has no {1} text ({2})", term, CurrentLanguage(), where);
}

}  // namespace engine::localization
