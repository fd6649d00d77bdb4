#include "engine/core/type_id.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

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

namespace engine {

std::string DynamicTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace engine
