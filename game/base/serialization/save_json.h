#pragma once
// The JSON text of save files, written and read through the records' own
// field lists:
//
//   struct GameStateSerialized {
//     int Lifes = 0;
//     std::string Scene;
//     template <class V> void Fields(V& v) { v("Lifes", Lifes); v("Scene", Scene); }
//   };
//
// Written compactly, members in the order Fields names them: integers and
// enumerations as numbers, floats in the shortest form that reads back to the
// same value, bools, strings, arrays (std::vector), nested records, Vector3 as
// {x,y,z} and Quaternion as {x,y,z,w}. A std::optional member is left out
// when empty (and written as null inside an array).
//
// Reading accepts the same text: missing members keep the values the record
// already has, unknown members are skipped, and a member of the wrong JSON
// type (or a number out of the field's range) fails the whole read.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/json_reader.h"
#include "engine/platform/json_text.h"

namespace game {

namespace save_json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
inline constexpr bool kUnsupported = false;

template <class T, class V>
concept HasFields = requires(T& t, V& v) { t.Fields(v); };
}  // namespace save_json_detail

class SaveJsonWriter {
public:
  explicit SaveJsonWriter(std::string& out) : _out(out) {}

  template <class T>
  void Write(const T& value);

  // One member of the record being written; called from Fields.
  template <class F>
  void operator()(std::string_view name, const F& field);

  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

private:
  void Fail(std::string_view problem);
  void BeginMember(std::string_view name);
  void WriteFloats(std::initializer_list<std::pair<std::string_view, float>> members);

  std::string& _out;
  bool _first = true;       // no member written yet in the innermost record
  std::string_view _member;  // the innermost member being written
  std::string _error;
};

class SaveJsonReader {
public:
  explicit SaveJsonReader(engine::JsonReader& json) : _json(json) {}

  template <class T>
  bool Read(T& value);

  // Reads the value of the member `name` (already positioned by the caller).
  template <class F>
  bool ReadMember(std::string_view name, F& field);

  // The reader's failure, with the innermost member it happened in.
  std::string Error() const;

private:
  template <class R>
  bool ReadRecord(R& record);
  bool ReadFloats(std::initializer_list<std::pair<std::string_view, float*>> members);

  // Fields visitor that reads the one field named like the current JSON member.
  struct MemberMatcher {
    SaveJsonReader& reader;
    std::string_view name;
    bool matched = false;
    template <class F>
    void operator()(std::string_view fieldName, F& field) {
      if (matched || fieldName != name) return;
      matched = true;
      reader.ReadMember(fieldName, field);
    }
  };

  engine::JsonReader& _json;
  std::string _failedMember;  // the innermost member of the failure
};

// The compact JSON of `record`; false with the reason (a float that is not
// finite, a text that is not valid UTF-8) when it has none.
template <class T>
bool WriteSaveJson(const T& record, std::string& out, std::string& error) {
  out.clear();
  SaveJsonWriter writer(out);
  writer.Write(record);
  if (!writer.Failed()) return true;
  error = writer.Error();
  return false;
}

// Fills `record` from `text`, which must hold exactly one JSON object.
template <class T>
bool ReadSaveJson(std::string_view text, T& record, std::string& error) {
  engine::JsonReader json(text);
  SaveJsonReader reader(json);
  if (reader.Read(record) && !json.AtEnd()) json.Fail("unexpected text after the record");
  if (!json.Failed()) return true;
  error = reader.Error();
  return false;
}

// --- implementation ---

template <class T>
void SaveJsonWriter::Write(const T& value) {
  using namespace save_json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    engine::AppendJsonBool(_out, value);
  } else if constexpr (std::is_enum_v<T>) {
    engine::AppendJsonNumber(_out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    engine::AppendJsonNumber(_out, value);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!engine::AppendJsonNumber(_out, value)) Fail("is not a finite number");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!engine::AppendJsonString(_out, value)) Fail("is not valid UTF-8");
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    WriteFloats({{"x", value.x}, {"y", value.y}, {"z", value.z}});
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    WriteFloats({{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
  } else if constexpr (IsVector<T>::value) {
    _out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!std::exchange(first, false)) _out += ',';
      Write(static_cast<const typename T::value_type&>(element));
    }
    _out += ']';
  } else if constexpr (IsOptional<T>::value) {
    if (value) Write(*value);
    else _out += "null";
  } else if constexpr (HasFields<T, SaveJsonWriter>) {
    _out += '{';
    const bool outerFirst = std::exchange(_first, true);
    // Fields is one non-const method for reading and writing; writing only reads.
    const_cast<T&>(value).Fields(*this);
    _first = outerFirst;
    _out += '}';
  } else {
    static_assert(kUnsupported<T>, "this type cannot be stored in a save file");
  }
}

template <class F>
void SaveJsonWriter::operator()(std::string_view name, const F& field) {
  if (Failed()) return;
  if constexpr (save_json_detail::IsOptional<F>::value) {
    if (!field) return;
  }
  BeginMember(name);
  const std::string_view outer = std::exchange(_member, name);
  Write(field);
  _member = outer;
}

inline void SaveJsonWriter::Fail(std::string_view problem) {
  if (Failed()) return;
  _error = _member.empty() ? std::string("the value ") : "the member \"" + std::string(_member) + "\" ";
  _error += problem;
}

inline void SaveJsonWriter::BeginMember(std::string_view name) {
  engine::AppendJsonMemberName(_out, std::exchange(_first, false), name);
}

inline void SaveJsonWriter::WriteFloats(std::initializer_list<std::pair<std::string_view, float>> members) {
  _out += '{';
  const bool outerFirst = std::exchange(_first, true);
  for (const auto& [name, value] : members) (*this)(name, value);
  _first = outerFirst;
  _out += '}';
}

template <class T>
bool SaveJsonReader::Read(T& value) {
  using namespace save_json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    return _json.ReadBool(value);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!_json.ReadInteger(number)) return false;
    value = static_cast<T>(number);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return _json.ReadInteger(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return _json.ReadFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return _json.ReadDouble(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return _json.ReadString(value);
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    return ReadFloats({{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    return ReadFloats({{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
  } else if constexpr (IsVector<T>::value) {
    if (!_json.BeginArray()) return false;
    value.clear();
    for (bool first = true; _json.NextElement(first); first = false) {
      typename T::value_type element{};
      if (!Read(element)) return false;
      value.push_back(std::move(element));
    }
    return !_json.Failed();
  } else if constexpr (IsOptional<T>::value) {
    if (_json.Peek() == engine::JsonReader::Kind::Null) {
      value.reset();
      return _json.ReadNull();
    }
    if (!value) value.emplace();
    return Read(*value);
  } else if constexpr (HasFields<T, MemberMatcher>) {
    return ReadRecord(value);
  } else {
    static_assert(kUnsupported<T>, "this type cannot be read from a save file");
  }
}

template <class F>
bool SaveJsonReader::ReadMember(std::string_view name, F& field) {
  if (Read(field)) return true;
  // The innermost member fails first; the outer ones keep its name.
  if (_failedMember.empty()) _failedMember = name;
  return false;
}

template <class R>
bool SaveJsonReader::ReadRecord(R& record) {
  if (!_json.BeginObject()) return false;
  std::string scratch;
  std::string_view name;
  for (bool first = true; _json.NextMember(first, name, scratch); first = false) {
    MemberMatcher matcher{*this, name};
    record.Fields(matcher);
    if (_json.Failed()) return false;
    if (!matcher.matched && !_json.SkipValue()) return false;
  }
  return !_json.Failed();
}

inline bool SaveJsonReader::ReadFloats(std::initializer_list<std::pair<std::string_view, float*>> members) {
  if (!_json.BeginObject()) return false;
  std::string scratch;
  std::string_view name;
  for (bool first = true; _json.NextMember(first, name, scratch); first = false) {
    const std::pair<std::string_view, float*>* match = nullptr;
    for (const auto& member : members)
      if (member.first == name) match = &member;
    if (!(match ? ReadMember(match->first, *match->second) : _json.SkipValue())) return false;
  }
  return !_json.Failed();
}

inline std::string SaveJsonReader::Error() const {
  if (_failedMember.empty()) return _json.Error();
  return "member \"" + _failedMember + "\": " + _json.Error();
}

}  // namespace game
