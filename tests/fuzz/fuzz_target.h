#pragma once
// A fuzz harness: a function over any bytes that checks what must hold for
// every input, not only that nothing crashes.
//
//   GRIMFIELD_FUZZ_TARGET(prefs) {  // `data` and `size` are the input
//     ...
//     FUZZ_CHECK(reloaded == saved, "a rewritten file reads back the same");
//   }
//
// Built by tools/fuzz (GRIMFIELD_LIBFUZZER defined) a harness is the program's
// libFuzzer entry and a failed check aborts, so the fuzzer keeps the input. In
// the normal build every harness registers under its name and the replay test
// runs the saved inputs of tests/fuzz/corpus/<name>/ through it; a failed check
// is then a test failure naming the input.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

// A check that failed, in the replay build.
class CheckFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void CheckFailed(const char* file, int line, std::string_view message);

struct Registration {
  Registration(const char* name, Target target);
};
// Every registered harness by name (the replay build).
const std::map<std::string, Target>& Targets();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#define FUZZ_CHECK(condition, message)                                   \
  do {                                                                   \
    if (!(condition)) ::fuzz::CheckFailed(__FILE__, __LINE__, message);  \
  } while (false)

#ifdef GRIMFIELD_LIBFUZZER
#define GRIMFIELD_FUZZ_TARGET(name)                                                       \
  static void FuzzTarget_##name(const std::uint8_t* data, std::size_t size);              \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {     \
    FuzzTarget_##name(data, size);                                                        \
    return 0;                                                                             \
  }                                                                                       \
  static void FuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#else
#define GRIMFIELD_FUZZ_TARGET(name)                                                   \
  static void FuzzTarget_##name(const std::uint8_t* data, std::size_t size);          \
  static const ::fuzz::Registration fuzzRegistration_##name(#name, FuzzTarget_##name); \
  static void FuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#endif
