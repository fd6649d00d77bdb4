/*
 * Builds each message text by filling an ordered JSON object and dumping it compactly, so members
 * appear in the order they are assigned. Null texts pass through Text and become JSON null.
 */
#include "game/publisher/sdk/sdk_payloads.h"

#include "game/publisher/sdk/sdk_json.h"

namespace game::sdk_payloads {

using sdk_json::Dump;
using sdk_json::Json;
using sdk_json::Text;

std::string Banner(const SdkText& position, const SdkText& data) {
  Json json = Json::object();
  json["postion"] = Text(position);
  json["data"] = Text(data);
  return Dump(json);
}

std::string Position(float x, float y, const SdkText& data) {
  Json json = Json::object();
  json["PosX"] = x;
  json["PosY"] = y;
  json["data"] = Text(data);
  return Dump(json);
}

std::optional<std::string> CustomEvent(const SdkText& eventId, const SdkText& eventData) {
  Json json = Json::object();
  json["eventId"] = Text(eventId);
  if (eventData && !eventData->empty()) {
    Json data = Json::parse(*eventData, nullptr, false);
    // Event data is embedded as a value, not as a string: {"a":1} becomes a nested object. Text
    // that does not parse cancels the whole message.
    if (data.is_discarded()) return std::nullopt;
    json["data"] = std::move(data);
  }
  return Dump(json);
}

std::string SpecialFunction(const SdkText& funname, const SdkText& json) {
  Json out = Json::object();
  out["funname"] = Text(funname);
  // Here the JSON stays a string, with its quotes escaped, and is not checked for validity.
  if (json) out["data"] = *json;
  return Dump(out);
}

std::string Dictionary(const std::vector<std::pair<SdkText, SdkText>>& entries) {
  Json json = Json::object();
  // A repeated key keeps its first position but takes the last value.
  for (const auto& [key, value] : entries) json[key.value_or("")] = Text(value);
  return Dump(json);
}

}  // namespace game::sdk_payloads
