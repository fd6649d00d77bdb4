#pragma once
// Reading the array files of the progress stores. A file holds its records as
// the array "Data"; a file without that array, or whose records repeat an id,
// cannot be what a store wrote (the stores write their tables), so it is
// damaged: one error, and the caller starts empty.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/wrapper.h"

namespace game {

// The records of a key in file order; nothing for a missing file (no error) or
// a damaged one (one error).
template <class X>
std::optional<std::vector<X>> LoadSavedList(const JsonSerialize& store, std::string_view key) {
  auto file = store.Load<Wrapper<std::optional<std::vector<X>>>>(key);
  if (!file) return std::nullopt;  // missing, or damaged and logged by the store
  if (!file->Data) {
    engine::Log::Error("{0}: the file has no array \"Data\"; it is not loaded", store.GetFullPath(key));
    return std::nullopt;
  }
  return std::move(*file->Data);
}

// The records of a key by their Id, in file order; nothing for a missing or
// damaged file, or for a file in which an Id repeats (one error).
template <class X>
std::optional<engine::OrderedMap<std::string, X>> LoadSavedTable(const JsonSerialize& store, std::string_view key) {
  std::optional<std::vector<X>> list = LoadSavedList<X>(store, key);
  if (!list) return std::nullopt;
  engine::OrderedMap<std::string, X> table;
  for (X& record : *list) {
    if (table.contains(record.Id)) {
      engine::Log::Error("{0}: the id \"{1}\" is listed twice; the file is not loaded", store.GetFullPath(key), record.Id);
      return std::nullopt;
    }
    std::string id = record.Id;  // the record moves into the table
    table.Set(id, std::move(record));
  }
  return table;
}

// A table's records in its order, for writing.
template <class K, class X>
std::vector<X> TableRecords(const engine::OrderedMap<K, X>& table) {
  std::vector<X> records;
  records.reserve(table.size());
  for (const auto& entry : table) records.push_back(entry.second);
  return records;
}

}  // namespace game
