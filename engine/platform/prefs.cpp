/*
 * Keeps typed key/value pairs in one process-wide list and turns that list into JSON text and
 * back. Setters check their input and go through Store, which replaces or appends an entry and
 * marks the state dirty; getters search the same list and fall back to the caller's default. Save
 * writes the list only when it is dirty, and Load parses the whole text before any of it enters
 * the state. Parse and Store both add entries through Put, so a repeated key is handled the same
 * way in each.
 */
#include "engine/platform/prefs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_reader.h"
#include "engine/platform/json_text.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// Indexed by Value::index(), so the order must match the variant's alternatives: a float has index
// 1 and is written as "float". ParseValue compares against the same words, so a new type must be
// added in all three places.
constexpr std::string_view kTypeNames[] = {"int", "float", "string"};

// Linear search that gives end() when the key is absent. Put is the one way entries are added, so
// a key occurs at most once and the first match is the whole answer.
std::vector<Entry>::iterator FindEntry(std::vector<Entry>& entries, std::string_view key) {
  return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
}

// A key keeps its first position when its value (or type) changes.
void Put(std::vector<Entry>& entries, std::string_view key, Value value) {
  auto it = FindEntry(entries, key);
  if (it != entries.end()) it->value = std::move(value);
  else entries.push_back({std::string(key), std::move(value)});
}

struct PrefsState {
  // Few keys, written in the order they were first set: a plain list.
  std::vector<Entry> entries;
  bool dirty = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// T must be exactly one of the variant's alternatives, which is why GetString turns its default
// into a std::string first.
template <class T>
T Get(std::string_view key, T defaultValue) {
  auto& entries = State().entries;
  auto it = FindEntry(entries, key);
  if (it == entries.end()) return defaultValue;
  // get_if gives null when the entry holds another alternative: GetInt on a key stored as the
  // float 0.5 returns the default, with no conversion.
  const T* value = std::get_if<T>(&it->value);
  return value ? *value : defaultValue;
}

// Expects a key and value that were already checked. It marks the state dirty even when the new
// value equals the old one, so the next Save writes the file.
void Store(std::string_view key, Value value) {
  Put(State().entries, key, std::move(value));
  State().dirty = true;
}

bool ValidKey(std::string_view key) {
  if (IsValidUtf8(key)) return true;
  Log::Error("Refused a preference key that is not valid UTF-8");
  return false;
}

std::string Serialize(const std::vector<Entry>& entries) {
  std::string out = "{";
  for (const Entry& entry : entries) {
    // Before the first entry the text is just the opening brace, so a size above 1 means another
    // entry precedes this one.
    if (out.size() > 1) out += ',';
    AppendJsonString(out, entry.key);
    out += ":{\"";
    out += kTypeNames[entry.value.index()];
    out += "\":";
    std::visit([&](const auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) AppendJsonString(out, v);
      else AppendJsonNumber(out, v);
    }, entry.value);
    out += '}';
  }
  out += '}';
  return out;
}

// Reads one {"<type>": value} object.
std::optional<Value> ParseValue(JsonReader& reader) {
  std::string type;
  // An inner object without members ends NextMember without a failure, so the error is set here. A
  // reader that has already failed keeps its own, more precise message.
  if (!reader.BeginObject() || !reader.NextMember(true, type)) {
    if (!reader.Failed()) reader.Fail("expected a typed value");
    return std::nullopt;
  }
  Value value;
  if (type == "int") {
    int v;
    if (!reader.ReadInteger(v)) return std::nullopt;
    value = v;
  } else if (type == "float") {
    float v;
    if (!reader.ReadFloat(v)) return std::nullopt;
    value = v;
  } else if (type == "string") {
    std::string v;
    if (!reader.ReadString(v)) return std::nullopt;
    value = std::move(v);
  } else {
    reader.Fail("unknown value type");
    return std::nullopt;
  }
  // A second member, as in {"int":3,"float":1}, makes the value invalid. NextMember may also fail
  // by itself on malformed text, so Failed() is asked afterwards for both cases.
  if (reader.NextMember(false, type)) reader.Fail("expected one typed value");
  if (reader.Failed()) return std::nullopt;
  return value;
}

// All or nothing: one bad entry discards those already read, and `error` is set only when nothing
// is returned.
std::optional<std::vector<Entry>> Parse(std::string_view text, std::string& error) {
  JsonReader reader(text);
  std::vector<Entry> entries;
  std::string key;
  if (reader.BeginObject()) {
    for (bool first = true; reader.NextMember(first, key); first = false) {
      std::optional<Value> value = ParseValue(reader);
      if (!value) break;
      Put(entries, key, std::move(*value));
    }
  }
  // Text after the closing brace counts as damage too. Failed() is tested first so that an earlier
  // error is not replaced by this one.
  if (!reader.Failed() && !reader.AtEnd()) reader.Fail("unexpected text after the preferences");
  if (reader.Failed()) {
    error = reader.Error();
    return std::nullopt;
  }
  return entries;
}

}  // namespace

void Prefs::Load() {
  PrefsState& state = State();
  // Cleared before reading, so a missing or damaged file leaves an empty state that is not dirty,
  // and unsaved changes are dropped.
  state = PrefsState{};
  std::optional<std::string> text = Files::ReadAll(kFileName);
  if (!text) return;
  std::string error;
  if (auto entries = Parse(*text, error)) {
    state.entries = std::move(*entries);
  } else {
    // The state is not dirty here, so Save leaves the damaged file alone until a setter or a
    // delete changes something.
    Log::Error("The preferences file {0} is damaged ({1}); starting with no preferences",
               Files::FullPath(kFileName), error);
  }
}

bool Prefs::Save() {
  PrefsState& state = State();
  if (!state.dirty) return true;
  // After a failed write the flag stays set, so a later Save tries again.
  if (!Files::WriteAtomic(kFileName, Serialize(state.entries))) return false;
  state.dirty = false;
  return true;
}

bool Prefs::IsDirty() { return State().dirty; }

bool Prefs::HasKey(std::string_view key) { return FindEntry(State().entries, key) != State().entries.end(); }

void Prefs::DeleteKey(std::string_view key) {
  auto& entries = State().entries;
  auto it = FindEntry(entries, key);
  // Deleting an absent key changes nothing and does not cause a write; DeleteAll marks the state
  // dirty even when it was already empty.
  if (it == entries.end()) return;
  entries.erase(it);
  State().dirty = true;
}

void Prefs::DeleteAll() {
  State().entries.clear();
  State().dirty = true;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Get(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, int value) {
  if (ValidKey(key)) Store(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (!ValidKey(key)) return;
  // Checked before Store, so a refused value leaves the key's previous value in place.
  if (!std::isfinite(value)) {
    Log::Error("Refused the preference {0}: {1} is not a finite number", key, value);
    return;
  }
  Store(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (!ValidKey(key)) return;
  if (!IsValidUtf8(value)) {
    Log::Error("Refused the preference {0}: the text is not valid UTF-8", key);
    return;
  }
  Store(key, std::string(value));
}

}  // namespace engine
