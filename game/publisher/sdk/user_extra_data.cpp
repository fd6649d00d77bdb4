/*
 * Fills in the missing parts of a role record and writes the record as JSON. The two steps are
 * separate: ToJson writes whatever the record holds, so only a record that came from builder() is
 * certain to carry the defaults.
 */
#include "game/publisher/sdk/user_extra_data.h"

#include "engine/platform/wall_clock.h"
#include "game/publisher/sdk/sdk_json.h"

namespace game {

std::string VEKUserExtraData::ToJson() const {
  using sdk_json::Text;
  sdk_json::Json json = sdk_json::Json::object();
  json["dataType"] = dataType;
  json["roleID"] = Text(roleID);
  json["roleName"] = Text(roleName);
  json["roleLevel"] = Text(roleLevel);
  json["serverID"] = serverID;
  json["serverName"] = Text(serverName);
  json["moneyNum"] = moneyNum;
  json["roleCreateTime"] = roleCreateTime;
  json["roleLevelUpTime"] = roleLevelUpTime;
  json["vip"] = Text(vip);
  json["roleGender"] = roleGender;
  json["professionID"] = Text(professionID);
  json["professionName"] = Text(professionName);
  json["power"] = Text(power);
  json["partyID"] = Text(partyID);
  json["partyName"] = Text(partyName);
  return sdk_json::Dump(json);
}

namespace {
// Null and empty are treated alike, so neither reaches the JSON for the fields passed here.
void DefaultIfEmpty(SdkText& text, const char* fallback) {
  if (!text || text->empty()) text = fallback;
}
}  // namespace

VEKUserExtraData VEKUserExtraDataBuilder::builder() const {
  // Working on a copy leaves `data` unchanged, so the builder can be used again; a time still 0 in
  // `data` is then read from the clock afresh. Role and server fields get no default.
  VEKUserExtraData out = data;
  if (out.roleCreateTime == 0) out.roleCreateTime = engine::WallClock::LocalMilliseconds();
  if (out.roleLevelUpTime == 0) out.roleLevelUpTime = engine::WallClock::LocalMilliseconds();
  DefaultIfEmpty(out.vip, "0");
  DefaultIfEmpty(out.professionID, "1");
  DefaultIfEmpty(out.professionName, "1");
  DefaultIfEmpty(out.power, "1");
  DefaultIfEmpty(out.partyID, "1");
  DefaultIfEmpty(out.partyName, "1");
  return out;
}

}  // namespace game
