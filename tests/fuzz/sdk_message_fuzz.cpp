// The SDK's inbound script message on any bytes. What must hold:
//  - the reader never throws, and either reads a message or gives a reason;
//  - a type 13 message carries its two booleans and a type 14 one its ad
//    result (from the "android" platform);
//  - a message read, written again as {"type": T, "msg": M}, reads back the same.
#include <nlohmann/json.hpp>

#include "game/publisher/sdk/inbound_message.h"
#include "tests/fuzz/fuzz_target.h"

GRIMFIELD_FUZZ_TARGET(sdk_message) {
  const game::InboundParse parsed = game::ParseInboundMessage(fuzz::AsText(data, size));
  FUZZ_CHECK(parsed.message.has_value() != !parsed.error.empty(), "a message or a reason, never both");
  if (!parsed.message) return;
  const game::InboundMessage& m = *parsed.message;
  FUZZ_CHECK((m.type == 13) == m.blockedWords.has_value(), "type 13 and only it carries the booleans");
  FUZZ_CHECK((m.type == 14) == m.adParams.has_value(), "type 14 and only it carries an ad result");
  if (m.adParams) FUZZ_CHECK(m.adParams->platform == "android", "ad results come from android");
  nlohmann::ordered_json again{{"type", m.type}, {"msg", m.msg ? nlohmann::ordered_json(*m.msg) : nullptr}};
  const game::InboundParse reread = game::ParseInboundMessage(again.dump());
  FUZZ_CHECK(reread.message && *reread.message == m, "a message written again reads back the same");
}
