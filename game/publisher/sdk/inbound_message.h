#pragma once
// The SDK's script message to "VekReceive", read by a pure function: a JSON
// object {"type": T, "msg": M}. T is a JSON integer or a string of decimal
// digits with an optional '-' (a 32-bit integer: no fraction, exponent, blanks
// or overflow). M reads as a string's content, a number's JSON text, "true" or
// "false", a null text, or the compact JSON of an object or array. Types 13
// and 14 carry more, decoded here so that a message either reads whole or is
// rejected before anything acts on it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/publisher/sdk/ad_params.h"

namespace game {

struct InboundMessage {
  std::int32_t type = 0;
  SdkText msg;
  // Type 13: the two booleans before and after the first "_" ("true"/"false", any case).
  std::optional<std::pair<bool, bool>> blockedWords;
  // Type 14: the ad result of the JSON object in msg.
  std::optional<AdParams> adParams;

  bool operator==(const InboundMessage&) const = default;
};

struct InboundParse {
  std::optional<InboundMessage> message;
  std::string error;  // why it was rejected, when there is no message
};

InboundParse ParseInboundMessage(std::string_view text);

// A 32-bit integer written as a JSON integer's or a digit string's text; no value otherwise.
std::optional<std::int32_t> ParseSdkInteger(std::string_view text);

}  // namespace game
