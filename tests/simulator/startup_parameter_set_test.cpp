// tn_Configuration command 10: the start-up parameter set setting of the scenario's library key
// startup_parameter_set, in a 4-byte buffer; other sizes answer 125, other commands 155.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// A pattern no row expects as a set number, so a buffer that was left alone can be told from one
// that received 0.
constexpr UINT kUntouched = 0xA5A5A5A5;

struct StartupCase {
  const char* name;
  const char* libraryKeys;
  UINT command;
  UINT size;
  bool buffer;  // false: a null buffer
  int status;
  UINT value;  // what the buffer then holds
};

void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

// The refused rows configure set 1 as well, so a value written in spite of the refusal would show
// as 1 instead of the pattern.
const StartupCase kStartupCases[] = {
    {"Default", "", 10, 4, true, 0, 0},
    {"None", "startup_parameter_set = 0", 10, 4, true, 0, 0},
    {"FirstSet", "startup_parameter_set = 1", 10, 4, true, 0, 1},
    {"SecondSet", "startup_parameter_set = 2", 10, 4, true, 0, 2},
    {"ShortBuffer", "startup_parameter_set = 1", 10, 2, true, 125, kUntouched},
    {"LongBuffer", "startup_parameter_set = 1", 10, 8, true, 125, kUntouched},
    {"NullBuffer", "startup_parameter_set = 1", 10, 4, false, 125, kUntouched},
    {"OtherCommand", "startup_parameter_set = 1", 11, 4, true, 155, kUntouched},
};

class StartupParameterSet : public SimulatorTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupParameterSet, AnswersTheLibraryKey) {
  const StartupCase& c = GetParam();
  // No camera is opened: the entry point takes no handle, and the setting belongs to the library.
  LoadScenario(OneCamera("", c.libraryKeys));
  simctl_ClearCallLog();
  // Two words give the 8-byte row a buffer as large as it claims, and the second word shows any
  // write past the first 4 bytes. In the null row neither word is passed, so both keep the
  // pattern.
  UINT value[2] = {kUntouched, kUntouched};
  void* buffer = c.buffer ? value : nullptr;
  EXPECT_EQ(CallEntry<PFN_tn_Configuration>("tn_Configuration", c.command, buffer, c.size), c.status);
  EXPECT_EQ(value[0], c.value);
  EXPECT_EQ(value[1], kUntouched);
  const std::vector<std::string> calls = testing_support::CallsOf("tn_Configuration");
  ASSERT_EQ(calls.size(), 1u);
  // 17 is the length of "tn_Configuration(", so for command 10 the first 19 characters are
  // compared.
  EXPECT_EQ(calls[0].compare(0, 17 + Str(static_cast<int>(c.command)).size(),
                             "tn_Configuration(" + Str(static_cast<int>(c.command))),
            0)
      << calls[0];
  // The logged call closes with its size and status, as in ", 2) -> 125" for ShortBuffer.
  EXPECT_NE(calls[0].find(", " + Str(static_cast<int>(c.size)) + ") -> " + Str(c.status)), std::string::npos)
      << calls[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupParameterSet, ::testing::ValuesIn(kStartupCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

TEST_F(SimulatorTest, AStartupParameterSetOutsideZeroToTwoIsRefused) {
  // The last value is empty: a key without a number is refused, while a key left out altogether
  // counts as 0, as the Default row shows.
  for (const char* value : {"3", "-1", "one", ""}) {
    EXPECT_EQ(simctl_LoadScenario(OneCamera("", std::string("startup_parameter_set = ") + value).c_str()), -1) << value;
    EXPECT_NE(std::string(simctl_GetLastError()).find("startup_parameter_set"), std::string::npos)
        << simctl_GetLastError();
  }
}

}  // namespace
}  // namespace simulator_test
