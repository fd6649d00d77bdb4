// Replays every saved fuzz input (tests/fuzz/corpus/<harness>/*) through its
// harness: the inputs that once found faults, and seeds of each kind of file.
// GRIMFIELD_FUZZ_CORPUS in the environment names another folder of the same
// layout (a fuzzer's findings, say).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const fs::path& folder) {
  std::vector<fs::path> inputs;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FuzzReplay, EverySavedInputPassesItsHarness) {
  const char* other = std::getenv("GRIMFIELD_FUZZ_CORPUS");
  const fs::path corpus = other && *other ? other : GRIMFIELD_FUZZ_CORPUS;
  ASSERT_FALSE(Targets().empty());
  for (const auto& [name, target] : Targets()) {
    const std::vector<fs::path> inputs = Inputs(corpus / name);
    if (!other) {
      EXPECT_FALSE(inputs.empty()) << "no saved inputs for the harness " << name;
    }
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      const std::string bytes = Bytes(input);
      try {
        target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      } catch (const CheckFailure& failure) {
        ADD_FAILURE() << failure.what();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "the harness let an exception out: " << e.what();
      }
    }
  }
  for (const auto& entry : fs::directory_iterator(corpus))
    if (entry.is_directory()) {
      EXPECT_TRUE(Targets().count(entry.path().filename().string())) << "no harness for " << entry.path();
    }
}

}  // namespace
}  // namespace fuzz
