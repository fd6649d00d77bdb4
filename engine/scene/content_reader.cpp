/*
 * Turns parsed JSON values into typed field values and stops with a ContentError at the first one
 * that does not fit. A reader covers one JSON object: Take claims members by name, the Read
 * functions convert them, and CheckAllUsed, run last, rejects what was left unclaimed. ReadRecord
 * repeats that cycle with a nested reader over the same context, so errors inside it carry the
 * longer path. References go through the context too: objects through its scope, and scenes,
 * assets and templates through its database.
 */
#include "engine/scene/content_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/scene/content_database.h"
#include "engine/scene/content_json.h"

namespace engine {

// Needs a JSON object, since iterators of other values have no member names. The result points at
// the key stored inside the object, so it is valid only while that object lives unchanged.
const std::string* UnknownMember(const Json& object, std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) return &it.key();
  return nullptr;
}

ContentReader::ContentReader(ContentContext& context, const Json& object, std::string fieldPath)
    : context_(context), object_(object), fieldPath_(std::move(fieldPath)), used_(object.is_object() ? object.size() : 0) {
  if (!object.is_object()) Fail(fieldPath_, "expected an object, got " + Describe(object));
}

// Null means the member is absent; a member written as null comes back as a pointer to a JSON
// null. The flag is set by position, so the object must keep its members and their order until
// CheckAllUsed has run.
const Json* ContentReader::Take(std::string_view name) {
  std::size_t i = 0;
  for (auto it = object_.begin(); it != object_.end(); ++it, ++i) {
    if (it.key() == name) {
      used_[i] = true;
      return &it.value();
    }
  }
  return nullptr;
}

std::string ContentReader::Child(std::string_view name) const {
  return fieldPath_.empty() ? std::string(name) : fieldPath_ + "." + std::string(name);
}

// Call it only after every field has been taken. It reports the first unclaimed member in file
// order, which is how a misspelled field name comes to light.
void ContentReader::CheckAllUsed() const {
  std::size_t i = 0;
  for (auto it = object_.begin(); it != object_.end(); ++it, ++i) {
    if (used_[i]) continue;
    Fail(Child(it.key()), "unknown field");
  }
}

// Never returns: the functions here end on a call to it without a return value, and their later
// lines rely on the checks before them having thrown.
void ContentReader::Fail(const std::string& fieldPath, const std::string& problem) const {
  throw ContentError::At(context_.file, context_.object, fieldPath, problem);
}

std::string ContentReader::Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    default: return "a value";
  }
}

long long ContentReader::ReadInteger(const Json& v, const std::string& path, long long min, unsigned long long max) const {
  // As a long long when it is a whole number that fits one.
  std::optional<long long> n;
  if (v.is_number_integer()) {
    n = JsonInteger(v);
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::floor(d) != d) Fail(path, "expected an integer, got a number");
    // Below 9e15 a double holds every whole number exactly and the cast cannot overflow. So 3.0
    // reads as 3, while 1e16 leaves n empty and fails as out of range.
    if (std::abs(d) < 9e15) n = static_cast<long long>(d);
  } else {
    Fail(path, "expected an integer, got " + Describe(v));
  }
  // An empty n also stands for integers beyond long long, which fail even if max is larger. The
  // test for a positive value comes before the cast because a negative number would turn into a
  // huge unsigned one.
  if (!n || *n < min || (*n > 0 && static_cast<unsigned long long>(*n) > max))
    Fail(path, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + v.dump());
  return *n;
}

double ContentReader::ReadNumber(const Json& v, const std::string& path, double max) const {
  if (!v.is_number()) Fail(path, "expected a number, got " + Describe(v));
  double d = v.get<double>();
  // Written as a negated <= so that a NaN, which compares false with everything, would be rejected
  // as well.
  if (!(std::abs(d) <= max)) Fail(path, "the number " + v.dump() + " is too large for the field");
  return d;
}

long long ContentReader::ReadEnum(const Json& v, const std::string& path,
                                  const std::vector<std::pair<long long, std::string>>& names, long long min,
                                  unsigned long long max) const {
  auto byName = [&](const std::string& name) -> long long {
    for (const auto& [value, n] : names)
      if (n == name) return value;
    Fail(path, "unknown value \"" + name + "\"");
  };
  // A number only has to lie in the range; it need not match one of the names.
  if (v.is_number_integer()) return ReadInteger(v, path, min, max);
  if (v.is_string()) return byName(v.get<std::string>());
  if (v.is_array()) {  // flags: the members are joined
    // Names with the values 1 and 4 give 5, a repeated name changes nothing, and an empty array
    // gives 0.
    long long bits = 0;
    for (const auto& item : v) {
      if (!item.is_string()) Fail(path, "expected names of flags");
      bits |= byName(item.get<std::string>());
    }
    return bits;
  }
  Fail(path, "expected an enumeration name or number, got " + Describe(v));
}

std::string ContentReader::Spelled(std::string_view names) {
  std::string out;
  for (char c : names) out += (out.empty() ? "" : ", ") + std::string(1, c);
  return out;
}

Quaternion ContentReader::ReadQuaternion(const Json& v, const std::string& path) {
  if (v.is_array() && v.size() == 3) return math::Euler(ReadVector<Vector3, 3>(v, path, "xyz"));
  if (v.is_object()) {
    Vector4 c = ReadVector<Vector4, 4>(v, path, "xyzw");
    // The constructor takes w first, while the vector was read in x, y, z, w order.
    return Quaternion(c.w, c.x, c.y, c.z);
  }
  Fail(path, "expected Euler angles [x, y, z] or {x, y, z, w}, got " + Describe(v));
}

Color ContentReader::ReadColor(const Json& v, const std::string& path) {
  Color c;
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    c.r = ReadFloat(v[0], path);
    c.g = ReadFloat(v[1], path);
    c.b = ReadFloat(v[2], path);
    // With three numbers, alpha keeps the value a default Color has.
    if (v.size() == 4) c.a = ReadFloat(v[3], path);
    return c;
  }
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      auto hex = [&](std::size_t at) -> float {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
          char ch = s[i];
          unsigned d = (ch >= '0' && ch <= '9') ? unsigned(ch - '0')
                       : (ch >= 'a' && ch <= 'f') ? unsigned(ch - 'a' + 10)
                       : (ch >= 'A' && ch <= 'F') ? unsigned(ch - 'A' + 10)
                                                  : 99u;
          // 99 lies outside the digit values 0 to 15, so it can mark a character that is not
          // hexadecimal.
          if (d == 99u) Fail(path, "bad colour " + s);
          value = value * 16 + d;
        }
        return static_cast<float>(value) / 255.0f;
      };
      // Each pair of digits starts after the '#': "#ff8000" gives 255/255, 128/255 and 0/255, with
      // alpha 1 because the last pair is missing.
      c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
      return c;
    }
  }
  Fail(path, "expected a colour [r, g, b, a] or \"#rrggbb\", got " + Describe(v));
}

AnimationCurve ContentReader::ReadCurve(const Json& v, const std::string& path) {
  const Json* keys = &v;
  if (v.is_object()) {
    // Must come before the lookup below, as operator[] on a const object requires the key to
    // exist.
    if (!v.contains("keys")) Fail(path, "a curve needs \"keys\"");
    if (const std::string* extra = UnknownMember(v, {"keys"})) Fail(path + "." + *extra, "unknown field");
    keys = &v["keys"];
  }
  if (!keys->is_array()) Fail(path, "expected curve keys, got " + Describe(v));
  std::vector<CurveKey> out;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const Json& k = (*keys)[i];
    std::string p = path + "[" + std::to_string(i) + "]";
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) Fail(p, "expected [time, value] or [time, value, in, out]");
    CurveKey key;
    key.time = ReadFloat(k[0], p);
    key.value = ReadFloat(k[1], p);
    if (k.size() == 4) {
      key.inTangent = ReadFloat(k[2], p);
      key.outTangent = ReadFloat(k[3], p);
    }
    out.push_back(key);
  }
  return AnimationCurve(std::move(out));
}

SceneReference ContentReader::ReadSceneReference(const Json& v, const std::string& path) {
  if (!v.is_string()) Fail(path, "expected a scene path, got " + Describe(v));
  SceneReference r{v.get<std::string>()};
  // An empty path is accepted as it is; any other must name a scene the database has.
  if (!r.path.empty() && !context_.database.HasScene(r.path)) Fail(path, "no scene " + r.path);
  return r;
}

std::string ContentReader::ReferenceText(const Json& v, const char* key, const std::string& path, const char* form) const {
  auto it = v.find(key);
  // find gives end for a value that is not an object, so strings, arrays and null fail here too,
  // and UnknownMember below only sees objects.
  if (it == v.end() || !it->is_string()) Fail(path, std::string("expected ") + form);
  if (const std::string* extra = UnknownMember(v, {key})) Fail(path + "." + *extra, "unknown field");
  return it->get<std::string>();
}

GameObject& ContentReader::ReadObject(const Json& v, const std::string& path) {
  std::string p = ReferenceText(v, "$ref", path, "{\"$ref\": \"object path\"}");
  // Without a scope there are no objects to search, as when an asset's fields are read.
  if (!context_.scope) Fail(path, "an asset cannot refer to scene objects");
  GameObject* go = context_.scope->FindObject(p);
  if (!go) Fail(path, "dangling reference " + p);
  return *go;
}

Asset& ContentReader::ReadAsset(const Json& v, const std::string& path) {
  std::string k = ReferenceText(v, "$asset", path, "{\"$asset\": \"key\"}");
  // Checked before loading so that the error names the field holding the reference.
  if (!context_.database.FileExists("assets/" + k + ".json")) Fail(path, "dangling asset reference " + k);
  return context_.database.LoadAsset(k);
}

Template* ContentReader::ReadTemplate(const Json& v, const std::string& path) {
  if (v.is_null()) return nullptr;
  std::string k = ReferenceText(v, "$template", path, "{\"$template\": \"key\"}");
  if (!context_.database.FileExists("templates/" + k + ".json")) Fail(path, "dangling template reference " + k);
  return &context_.database.LoadTemplate(k);
}

// Builds an inline object of the type named by "$type", or of the target type itself when that is
// left out. Null gives a null pointer and leaves madeType untouched. All type checks precede
// create, so their failures have nothing to clean up. On success nothing here keeps the instance:
// the caller receives it as a pointer to target, with madeType telling the concrete type.
void* ContentReader::ReadRecord(const Json& v, const std::string& path, TypeKey target, const TypeInfo** madeType) {
  if (v.is_null()) return nullptr;
  if (!v.is_object()) Fail(path, "expected an object, got " + Describe(v));
  TypeRegistry& types = context_.database.Types();
  const TypeInfo* type = nullptr;
  if (v.contains("$type")) {
    if (!v["$type"].is_string()) Fail(path + ".$type", "expected a type name");
    std::string name = v["$type"].get<std::string>();
    type = types.Find(name);
    if (!type) Fail(path, "unknown type " + name);
  } else {
    type = types.Find(target);
    if (!type) Fail(path, "a value of " + std::string(target.Name()) + " needs \"$type\"");
  }
  if (type->kind != TypeKind::Record) Fail(path, type->name + " cannot be written inline");
  if (!type->create) Fail(path, type->name + " is abstract");
  if (!type->IsA(target)) Fail(path, type->name + " is not a " + std::string(target.Name()));
  void* instance = type->create();
  try {
    ContentReader nested(context_, v, path);
    // Claims the type name, which is not a field, so that CheckAllUsed does not report it as
    // unknown.
    nested.Take("$type");
    if (type->fields) type->fields(instance, nested);
    nested.CheckAllUsed();
  } catch (...) {
    // A bad field or an unknown member throws after the instance exists, and no one else holds it
    // yet.
    type->destroy(instance);
    throw;
  }
  if (madeType) *madeType = type;
  return type->CastTo(instance, target);
}

}  // namespace engine
