/*
 * Collects the harnesses by name and turns a failed check into an abort or an exception.
 */
#include "tests/fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {
// Built on first use, since harnesses register during static initialization, whose order across
// source files is unspecified.
std::map<std::string, Target>& Registry() {
  static std::map<std::string, Target> targets;
  return targets;
}
}  // namespace

void CheckFailed(const char* file, int line, std::string_view message) {
  std::string what = std::string(file) + ":" + std::to_string(line) + ": " + std::string(message);
#ifdef GRIMFIELD_LIBFUZZER
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
#else
  throw CheckFailure(what);
#endif
}

// A second harness of the same name replaces the first.
Registration::Registration(const char* name, Target target) { Registry()[name] = target; }

const std::map<std::string, Target>& Targets() { return Registry(); }

}  // namespace fuzz
