#pragma once
// The texts of the outbound messages that carry JSON, written with ordered
// members (never by concatenation, so that any text is escaped).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/publisher/sdk/ad_params.h"

namespace game::sdk_payloads {

// Code 4: {"postion", "data"}.
std::string Banner(const SdkText& position, const SdkText& data);
// Codes 34 and 42: {"PosX", "PosY", "data"}.
std::string Position(float x, float y, const SdkText& data);
// Code 20: {"eventId"} and, when the event data is neither null nor empty,
// "data" with that data embedded as JSON. No value when the data is not JSON.
std::optional<std::string> CustomEvent(const SdkText& eventId, const SdkText& eventData);
// Code 33: {"funname"} and, when `json` is not null, "data" as a JSON string.
std::string SpecialFunction(const SdkText& funname, const SdkText& json);
// The JSON object of a text-to-text dictionary, in its order (a null key reads as "").
std::string Dictionary(const std::vector<std::pair<SdkText, SdkText>>& entries);

}  // namespace game::sdk_payloads
