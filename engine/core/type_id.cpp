#include "engine/core/type_id.h"

namespace engine::detail {

// Drops "ns::" qualifiers everywhere in the name, keeping template arguments.
std::string_view ShortTypeName(std::string_view raw) {
  thread_local std::string out;
  out.clear();
  std::string token;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
      token.clear();
      ++i;
      continue;
    }
    bool ident = (c == '_') || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (ident) {
      token.push_back(c);
    } else {
      out += token;
      token.clear();
      out.push_back(c);
    }
  }
  out += token;
  return out;
}

}  // namespace engine::detail
