/*
 * Spells numbers and glm types through fmt's default form, so vector components look the same as
 * single floats: 0.1f prints as 0.1.
 */
#include "engine/core/format.h"

namespace engine {

std::string FormatFloat(float value) { return fmt::format("{}", value); }
std::string FormatDouble(double value) { return fmt::format("{}", value); }

namespace detail {
std::string LogArg(const glm::vec2& v) { return fmt::format("({}, {})", v.x, v.y); }
std::string LogArg(const glm::vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string LogArg(const glm::vec4& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); }
// Named one by one to fix the order x, y, z, w.
std::string LogArg(const glm::quat& q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
}  // namespace detail

}  // namespace engine
