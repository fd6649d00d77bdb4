/*
 * Turns one SDK script message into an InboundMessage or a reason for rejecting it, with JSON
 * exceptions switched off so that bad text becomes an ordinary result. ParseInboundMessage checks
 * the outer object, reads the type through IntegerOf and the text through TextOf. For types 13 and
 * 14 a reader then decodes that text a second time into typed fields. A reader that fails returns
 * false with a reason, which the caller wraps with Reject. No state is kept between calls.
 */
#include "game/publisher/sdk/inbound_message.h"

#include <charconv>
#include <limits>

#include "engine/core/format.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "game/publisher/sdk/sdk_json.h"

namespace game {

namespace {

using sdk_json::Json;

InboundParse Reject(std::string why) { return {std::nullopt, std::move(why)}; }

// The text form of a JSON value.
SdkText TextOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return std::nullopt;
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    // Numbers, objects and arrays are written again from their parsed value, so 1.50 reads as 1.5
    // and the blanks between members disappear.
    default: return sdk_json::Dump(value);
  }
}

// A JSON integer, or a string of its decimal digits.
std::optional<std::int32_t> IntegerOf(const Json& value) {
  // True for signed and unsigned storage alike. The JSON parser stores 2.0, and integers too large
  // for 64 bits, as floating point, so those fall through to no value.
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      // The comparison is made in 64 bits before narrowing: 2147483647 passes, while 2147483648 is
      // refused instead of wrapping to a negative number.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
      return static_cast<std::int32_t>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  if (value.is_string()) return ParseSdkInteger(value.get_ref<const std::string&>());
  return std::nullopt;
}

// Only `word` is folded to lower case, so the expected words must be written in lower case. Blanks
// are not trimmed: " true" gives no value.
std::optional<bool> BooleanOf(std::string_view word) {
  auto equalsIgnoringCase = [&](std::string_view expected) {
    if (word.size() != expected.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != expected[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

// Type 13: "<bool>_<bool>[_...]".
bool ReadBlockedWords(InboundMessage& m, std::string& why) {
  // The comma operator stores the reason and then yields false, so each failure sets `why` and
  // returns in one statement.
  if (!m.msg) return why = "type 13 has a null msg", false;
  const std::string& text = *m.msg;
  const auto first = text.find('_');
  if (first == std::string::npos) return why = "type 13 needs two parts separated by _", false;
  const auto second = text.find('_', first + 1);
  const std::string_view a = std::string_view(text).substr(0, first);
  // With "true_false_x" the separators are at 4 and 10, so this takes 10 - 4 - 1 = 5 characters,
  // "false". Without a second separator it takes the rest of the text.
  const std::string_view b =
      std::string_view(text).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  const auto reqSuccess = BooleanOf(a), isContain = BooleanOf(b);
  if (!reqSuccess || !isContain) return why = "type 13 parts are not true or false", false;
  m.blockedWords = std::make_pair(*reqSuccess, *isContain);
  return true;
}

// Type 14: the ad result object.
bool ReadAdParams(InboundMessage& m, std::string& why) {
  if (!m.msg) return why = "type 14 has a null msg", false;
  // An object nested in the message was dumped to text by TextOf, and an object sent as a string
  // is already text, so both forms parse here.
  const Json json = Json::parse(*m.msg, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return why = "type 14 msg is not a JSON object", false;
  AdParams ad;
  ad.platform = "android";
  auto copyIfText = [&](const char* key, SdkText& field, bool skipEmpty) {
    auto it = json.find(key);
    if (it == json.end()) return;
    SdkText text = TextOf(*it);
    // With skipEmpty, a null or empty value leaves the field as AdParams initialised it. Without
    // it, as for adSource, a present null or "" overwrites the field.
    if (skipEmpty && (!text || text->empty())) return;
    field = std::move(text);
  };
  auto readInteger = [&](const char* key, std::int32_t& field) {
    auto it = json.find(key);
    // A missing key counts as success and keeps the default; a key that is present but not an
    // integer rejects the whole message.
    if (it == json.end()) return true;
    const auto value = IntegerOf(*it);
    if (!value) return why = engine::Format("type 14 {0} is not an integer", key), false;
    field = *value;
    return true;
  };
  copyIfText("adCode", ad.adCode, true);
  copyIfText("adSource", ad.adSource, false);
  if (!readInteger("adType", ad.adType) || !readInteger("adStatus", ad.adStatus)) return false;
  copyIfText("error", ad.error, true);
  m.adParams = std::move(ad);
  return true;
}

}  // namespace

std::optional<std::int32_t> ParseSdkInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (*begin == '-' && text.size() == 1) return std::nullopt;
  if (*begin != '-' && (*begin < '0' || *begin > '9')) return std::nullopt;  // from_chars takes no '+'
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // Both checks matter: "12a" converts but stops before the end, and "2147483648" reaches the end
  // with a range error.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

InboundParse ParseInboundMessage(std::string_view text) {
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return Reject("not JSON");
  if (!json.is_object()) return Reject("not a JSON object");
  const auto type = json.find("type");
  const auto msg = json.find("msg");
  if (type == json.end()) return Reject("no \"type\"");
  if (msg == json.end()) return Reject("no \"msg\"");
  InboundMessage m;
  const auto value = IntegerOf(*type);
  if (!value) return Reject("\"type\" is not a 32-bit integer");
  m.type = *value;
  m.msg = TextOf(*msg);
  std::string why;
  // The type test comes first, so a reader runs only for its own type and other messages keep both
  // optional fields empty.
  if (m.type == FromAndroid::OnSelectResult && !ReadBlockedWords(m, why)) return Reject(why);
  if (m.type == FromAndroid::onAdResult && !ReadAdParams(m, why)) return Reject(why);
  return {std::move(m), {}};
}

}  // namespace game
