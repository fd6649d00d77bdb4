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
  explicit SaveJsonWriter(std::string& out) : out_(out) {}

  template <class T>
  void Write(const T& value);

  // One member of the record being written; called from Fields.
  template <class F>
  void operator()(std::string_view name, const F& field);

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

private:
  void Fail(std::string_view problem);
  void BeginMember(std::string_view name);
  void WriteFloats(std::initializer_list<std::pair<std::string_view, float>> members);

  std::string& out_;
  bool first_ = true;       // no member written yet in the innermost record
  std::string_view member_;  // the innermost member being written
  std::string error_;
};

class SaveJsonReader {
public:
  explicit SaveJsonReader(engine::JsonReader& json) : json_(json) {}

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

  engine::JsonReader& json_;
  std::string failedMember_;  // the innermost member of the failure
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
    engine::AppendJsonBool(out_, value);
  } else if constexpr (std::is_enum_v<T>) {
    engine::AppendJsonNumber(out_, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    engine::AppendJsonNumber(out_, value);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!engine::AppendJsonNumber(out_, value)) Fail("is not a finite number");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!engine::AppendJsonString(out_, value)) Fail("is not valid UTF-8");
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    WriteFloats({{"x", value.x}, {"y", value.y}, {"z", value.z}});
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    WriteFloats({{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
  } else if constexpr (IsVector<T>::value) {
    out_ += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!std::exchange(first, false)) out_ += ',';
      Write(static_cast<const typename T::value_type&>(element));
    }
    out_ += ']';
  } else if constexpr (IsOptional<T>::value) {
    if (value) Write(*value);
    else out_ += "null";
  } else if constexpr (HasFields<T, SaveJsonWriter>) {
    out_ += '{';
    const bool outerFirst = std::exchange(first_, true);
    // Fields is one non-const method for reading and writing; writing only reads.
    const_cast<T&>(value).Fields(*this);
    first_ = outerFirst;
    out_ += '}';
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
  const std::string_view outer = std::exchange(member_, name);
  Write(field);
  member_ = outer;
}

inline void SaveJsonWriter::Fail(std::string_view problem) {
  if (Failed()) return;
  error_ = member_.empty() ? std::string("the value ") : "the member \"" + std::string(member_) + "\" ";
  error_ += problem;
}

inline void SaveJsonWriter::BeginMember(std::string_view name) {
  engine::AppendJsonMemberName(out_, std::exchange(first_, false), name);
}

inline void SaveJsonWriter::WriteFloats(std::initializer_list<std::pair<std::string_view, float>> members) {
  out_ += '{';
  const bool outerFirst = std::exchange(first_, true);
  for (const auto& [name, value] : members) (*this)(name, value);
  first_ = outerFirst;
  out_ += '}';
}

template <class T>
bool SaveJsonReader::Read(T& value) {
  using namespace save_json_detail;
  if constexpr (std::is_same_v<T, bool>) {
    return json_.ReadBool(value);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!json_.ReadInteger(number)) return false;
    value = static_cast<T>(number);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return json_.ReadInteger(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return json_.ReadFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return json_.ReadDouble(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return json_.ReadString(value);
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    return ReadFloats({{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    return ReadFloats({{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
  } else if constexpr (IsVector<T>::value) {
    if (!json_.BeginArray()) return false;
    value.clear();
    for (bool first = true; json_.NextElement(first); first = false) {
      typename T::value_type element{};
      if (!Read(element)) return false;
      value.push_back(std::move(element));
    }
    return !json_.Failed();
  } else if constexpr (IsOptional<T>::value) {
    if (json_.Peek() == engine::JsonReader::Kind::Null) {
      value.reset();
      return json_.ReadNull();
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
  if (failedMember_.empty()) failedMember_ = name;
  return false;
}

template <class R>
bool SaveJsonReader::ReadRecord(R& record) {
  if (!json_.BeginObject()) return false;
  std::string scratch;
  std::string_view name;
  for (bool first = true; json_.NextMember(first, name, scratch); first = false) {
    MemberMatcher matcher{*this, name};
    record.Fields(matcher);
    if (json_.Failed()) return false;
    if (!matcher.matched && !json_.SkipValue()) return false;
  }
  return !json_.Failed();
}

inline bool SaveJsonReader::ReadFloats(std::initializer_list<std::pair<std::string_view, float*>> members) {
  if (!json_.BeginObject()) return false;
  std::string scratch;
  std::string_view name;
  for (bool first = true; json_.NextMember(first, name, scratch); first = false) {
    const std::pair<std::string_view, float*>* match = nullptr;
    for (const auto& member : members)
      if (member.first == name) match = &member;
    if (!(match ? ReadMember(match->first, *match->second) : json_.SkipValue())) return false;
  }
  return !json_.Failed();
}

inline std::string SaveJsonReader::Error() const {
  if (failedMember_.empty()) return json_.Error();
  return "member \"" + failedMember_ + "\": " + json_.Error();
}

}  // namespace game
