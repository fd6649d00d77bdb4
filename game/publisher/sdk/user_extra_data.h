#pragma once
// The role data the game submits after login (code 39), and its builder, which
// fills the defaults the SDK expects: a creation or level-up time of 0 becomes
// the local wall-clock time in milliseconds since 1970, an empty `vip` "0", and
// an empty profession, power or party field "1".
#include <cstdint>
#include <string>

#include "game/publisher/sdk/ad_params.h"

namespace game {

struct VEKUserExtraData {
  int dataType = 0;
  SdkText roleID;
  SdkText roleName;
  SdkText roleLevel;
  int serverID = 0;
  SdkText serverName;
  int moneyNum = 0;
  std::int64_t roleCreateTime = 0;
  std::int64_t roleLevelUpTime = 0;
  SdkText vip;
  int roleGender = 0;
  SdkText professionID;
  SdkText professionName;
  SdkText power;
  SdkText partyID;
  SdkText partyName;

  // The JSON object of the 16 fields in declaration order (integers as numbers,
  // texts as strings, null texts as null).
  std::string ToJson() const;
};

// The generic builder base the SDK's builders derive from; it has no fields.
class VEKBuilder {};

class VEKUserExtraDataBuilder : public VEKBuilder {
public:
  VEKUserExtraData data;  // the fields the record gets
  VEKUserExtraData builder() const;
};

}  // namespace game
