/*
 * Wraps a text in a fixed 22-byte header, a variable-length length field and a one-byte end
 * record, and finds it again. Encoding builds a new string; decoding copies no text but checks the
 * fields front to back and returns a view into the caller's bytes. Both directions share the size
 * and end constants, while the header values are written out again in the decoder's checks, so a
 * layout change touches both.
 */
#include "game/base/serialization/save_file_format.h"

#include <cstdint>

namespace game {
namespace {

constexpr unsigned char kHeader[] = {
    0x00,                    // stream header record
    0x01, 0x00, 0x00, 0x00,  // root id
    0xFF, 0xFF, 0xFF, 0xFF,  // header id
    0x01, 0x00, 0x00, 0x00,  // major version
    0x00, 0x00, 0x00, 0x00,  // minor version
    0x06,                    // string object record
    0x01, 0x00, 0x00, 0x00,  // object id
};
constexpr std::size_t kHeaderSize = sizeof kHeader;
constexpr unsigned char kMessageEnd = 0x0B;
constexpr std::size_t kMaxLengthBytes = 5;

std::uint32_t ReadUint32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Going through unsigned char keeps bytes of 0x80 and up from turning negative. The caller must
  // have checked that four bytes exist at `at`.
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

bool Fail(std::string& error, std::string_view reason) {
  error = reason;
  return false;
}

}  // namespace

std::string EncodeSaveFile(std::string_view text) {
  std::string bytes;
  bytes.reserve(kHeaderSize + kMaxLengthBytes + text.size() + 1);
  bytes.append(reinterpret_cast<const char*>(kHeader), kHeaderSize);
  // A length of 300 gives AC 02: the low seven bits 2C with the high bit set, then 300 >> 7 = 2.
  // Length 0 still writes one byte, 00.
  for (std::size_t length = text.size();; length >>= 7) {
    if (length < 0x80) {
      bytes += static_cast<char>(length);
      break;
    }
    bytes += static_cast<char>(0x80 | (length & 0x7F));
  }
  bytes.append(text);
  bytes += static_cast<char>(kMessageEnd);
  return bytes;
}

bool DecodeSaveFile(std::string_view bytes, std::string_view& text, std::string& error) {
  // The smallest file is an empty text: header, one length byte, end record. Passing this check
  // keeps the fixed-offset reads below in range.
  if (bytes.size() < kHeaderSize + 2) return Fail(error, "the file is too short");
  if (bytes[0] != 0x00) return Fail(error, "the first record is not a stream header");
  if (ReadUint32(bytes, 1) != 1) return Fail(error, "the root id is not 1");
  if (ReadUint32(bytes, 5) != 0xFFFFFFFF) return Fail(error, "the header id is not -1");
  if (ReadUint32(bytes, 9) != 1 || ReadUint32(bytes, 13) != 0) return Fail(error, "the format version is not 1.0");
  if (bytes[17] != 0x06) return Fail(error, "the root record is not a string");
  if (ReadUint32(bytes, 18) != 1) return Fail(error, "the string's object id is not the root id");

  std::size_t at = kHeaderSize;
  std::uint64_t length = 0;
  for (std::size_t i = 0;; ++i) {
    if (i == kMaxLengthBytes) return Fail(error, "the text length field is too long");
    if (at == bytes.size()) return Fail(error, "the file is too short");
    const unsigned char b = static_cast<unsigned char>(bytes[at++]);
    length |= std::uint64_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) {
      // A zero last group past the first byte means a longer field than needed.
      if (i > 0 && b == 0) return Fail(error, "the text length field is not minimal");
      break;
    }
  }
  if (length > kMaxSaveTextLength) return Fail(error, "the text length is out of range");
  // Comparing with the bytes left avoids an overflowing sum, and >= keeps one byte for the end
  // record.
  if (length >= bytes.size() - at) return Fail(error, "the text runs past the end of the file");
  const std::size_t end = at + static_cast<std::size_t>(length);
  if (static_cast<unsigned char>(bytes[end]) != kMessageEnd) return Fail(error, "the text is not followed by the end record");
  if (end + 1 != bytes.size()) return Fail(error, "bytes follow the end record");
  // The view is valid only while the caller's bytes are; on failure `text` is left untouched.
  text = bytes.substr(at, static_cast<std::size_t>(length));
  return true;
}

}  // namespace game
