#include "engine/core/type_id.h"

namespace engine::detail {

// Drops namespace and class qualifiers ("engine::{anonymous}::Probe" -> "Probe")
// everywhere in the name, keeping template arguments.
std::string_view ShortTypeName(std::string_view raw) {
  thread_local std::string out;
  out.clear();
  std::size_t segment = 0;  // where the current qualified name began in `out`
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
      out.resize(segment);
      ++i;
      continue;
    }
    out.push_back(c);
    if (c == '<' || c == ',' || c == ' ' || c == '(' || c == '>') segment = out.size();
  }
  return out;
}

}  // namespace engine::detail
