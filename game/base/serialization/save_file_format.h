#pragma once
// The bytes of a save file: a binary serialization stream (MS-NRBF) whose root
// object is one string, the JSON text of the record. All integers little-endian.
//
//   offset 0      00                  stream header record
//          1      01 00 00 00         root id 1
//          5      FF FF FF FF         header id -1 (no headers)
//          9      01 00 00 00         major version 1
//          13     00 00 00 00         minor version 0
//          17     06                  string object record
//          18     01 00 00 00         object id 1 (the root)
//          22     1 to 5 bytes        the text's length in bytes, 7 bits a byte,
//                                     lowest group first, high bit = more follow
//          22+k   the UTF-8 text
//          22+k+n 0B                  end record
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The longest text the length field can describe.
inline constexpr std::size_t kMaxSaveTextLength = 0x7FFFFFFF;

// The file bytes holding `text` (at most kMaxSaveTextLength bytes).
std::string EncodeSaveFile(std::string_view text);

// Finds the text inside `bytes`. Accepts exactly the layout above, with the
// shortest length field and nothing after the end record; anything else gives
// false and the reason in `error`.
bool DecodeSaveFile(std::string_view bytes, std::string_view& text, std::string& error);

}  // namespace game
