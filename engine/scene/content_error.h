#pragma once
// ContentError: bad content (unknown type or field, wrong value type, dangling
// reference). The message names the file, the object and the field.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
  static ContentError At(const std::string& file, const std::string& object, const std::string& field,
                         const std::string& problem);
};

}  // namespace engine
