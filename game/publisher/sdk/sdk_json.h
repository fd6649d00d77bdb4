#pragma once
// JSON helpers shared by the SDK's payloads and its inbound reader.
#include <string>

#include <nlohmann/json.hpp>

#include "game/publisher/sdk/ad_params.h"

namespace game::sdk_json {

using Json = nlohmann::ordered_json;

inline Json Text(const SdkText& text) { return text ? Json(*text) : Json(nullptr); }
// Compact, and safe for any bytes: text that is not UTF-8 is replaced, never thrown on.
inline std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace game::sdk_json
