// Injected statuses for the calls of one command, mode or value of an entry point, and for the
// calls that set something rather than ask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// Injected statuses here apply to some calls of an entry point only, picked by an argument's value
// or by whether the call sets something. Each table row supplies the injection, a call it must
// catch and a call of the same entry point it must leave alone; one test alternates the two and
// checks both the statuses and the marks in the call log. Further tests cover injections that wait
// together, their order against an unconditional one, their removal, and the requests the
// simulator turns down with a reason.
constexpr int kRefusal = 99;  // a status no model answers

// Counts log lines rather than statuses, so an injected answer shows up even where the caller did
// not look at the result.
int InjectedCallsOf(const std::string& entryPoint) {
  int injected = 0;
  for (const std::string& line : testing_support::CallsOf(entryPoint))
    if (line.find("[injected]") != std::string::npos) ++injected;
  return injected;
}

// The matching and the other call of the white balance row pass this same rectangle, so they
// differ in their command alone.
TN_RECT Area() { return TN_RECT{0, 0, 64, 64}; }

// Both calls must answer 0 when nothing is injected, and neither may leave the camera in a state
// that makes the other fail, because the test runs them in turn four times.
struct InjectionCase {
  const char* name;
  const char* entryPoint;
  int (*inject)(const char* entryPoint, int skip, int count);
  int (*matching)(CTarn& camera);  // a call the injection applies to: its status
  int (*other)(CTarn& camera);     // a call of the same entry point it leaves alone: 0 when it ran
};

void PrintTo(const InjectionCase& c, std::ostream* os) { *os << c.name; }

// The first skip matching calls run, the next count answer kRefusal, and later ones run again. The
// argument is an integer even for entry points that take a double.
int Where(const char* entryPoint, int argument, int skip, int count) {
  return simctl_InjectStatusWhere(entryPoint, argument, skip, count, kRefusal);
}

// Has the signature of the inject member, so rows can name it directly instead of wrapping it in a
// lambda.
int OnSet(const char* entryPoint, int skip, int count) {
  return simctl_InjectStatusOnSet(entryPoint, skip, count, kRefusal);
}

// Some getters return the value itself and not a status, so their rows state which values prove
// that the call ran, and this turns the verdict into 0 or -1.
int Status(bool ran) { return ran ? 0 : -1; }

const InjectionCase kInjectionCases[] = {
    {"AoiImageSizeSet", "tn_AOI", [](const char* e, int s, int n) { return Where(e, CTarn::kAoiSetSize, s, n); },
     [](CTarn& c) { return c.SetImageSize(640, 480); },
     [](CTarn& c) {
       TN_POINT size = {};
       return c.AOI(CTarn::kAoiGetSize, &size, sizeof(size));
     }},
    {"AoiAutoWhiteBalanceSet", "tn_AOI",
     [](const char* e, int s, int n) { return Where(e, CTarn::kAoiSetAutoWb, s, n); },
     [](CTarn& c) {
       TN_RECT area = Area();
       return c.AOI(CTarn::kAoiSetAutoWb, &area, sizeof(area));
     },
     [](CTarn& c) {
       TN_RECT area = Area();
       return c.AOI(CTarn::kAoiSetAutoBrightness, &area, sizeof(area));
     }},
    {"AoiAnySet", "tn_AOI", OnSet, [](CTarn& c) { return c.SetImageAOI(8, 4, 640, 480); },
     [](CTarn& c) {
       TN_RECT image = {};
       return c.AOI(CTarn::kAoiGetImage, &image, sizeof(image));
     }},
    {"ColorModeOneMode", "tn_SetColorMode", [](const char* e, int s, int n) { return Where(e, 1, s, n); },
     [](CTarn& c) { return c.SetColorMode(1); }, [](CTarn& c) { return c.SetColorMode(0); }},
    {"ColorModeAnySet", "tn_SetColorMode", OnSet, [](CTarn& c) { return c.SetColorMode(1); },
     [](CTarn& c) {
       // The first round reads mode 0 and later rounds read the 1 that the matching call has set;
       // an injected 99 would fail.
       int mode = c.GetColorMode();
       return Status(mode == 0 || mode == 1);
     }},
    {"FrameRateAnySet", "tn_SetFrameRate", OnSet, [](CTarn& c) { return SetFrameRate(c, 10.0); },
     [](CTarn& c) { return SetFrameRate(c, 32768.0); }},
    {"FrameRateTruncatedValue", "tn_SetFrameRate", [](const char* e, int s, int n) { return Where(e, 12, s, n); },
     [](CTarn& c) { return SetFrameRate(c, 12.5); }, [](CTarn& c) { return SetFrameRate(c, 25.0); }},
    {"ExposureCurrentQuery", "tn_SetExposureTime", [](const char* e, int s, int n) { return Where(e, 32768, s, n); },
     [](CTarn& c) { return SetExposure(c, 32768.0); }, [](CTarn& c) { return SetExposure(c, 5.0); }},
    {"PixelClockAnySet", "tn_SetPixelClock", OnSet, [](CTarn& c) { return c.SetPixelClock(30); },
     [](CTarn& c) {
       // The clock is 40 until the first matching call has set it to 30.
       int clock = c.GetPixelClock();
       return Status(clock == 30 || clock == 40);
     }},
};

class ConditionalInjection : public SimulatorTest, public ::testing::WithParamInterface<InjectionCase> {};

// Skip 1, count 2: of four matching calls the second and third answer the injected status, while
// every other call of the entry point, before, between and after them, runs.
TEST_P(ConditionalInjection, AppliesToMatchingCallsOnlyAfterTheSkip) {
  const InjectionCase& c = GetParam();
  Open();
  ASSERT_EQ(c.inject(c.entryPoint, 1, 2), 0) << simctl_GetLastError();
  std::vector<int> matching;
  // The other call goes first in each round, so if it used up the skip, the first matching call
  // would already answer 99 instead of 0.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.other(*camera), 0) << "other call " << i;
    matching.push_back(c.matching(*camera));
  }
  EXPECT_EQ(matching, (std::vector<int>{0, kRefusal, kRefusal, 0}));
  EXPECT_EQ(InjectedCallsOf(c.entryPoint), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConditionalInjection, ::testing::ValuesIn(kInjectionCases),
                         [](const ::testing::TestParamInfo<InjectionCase>& info) { return info.param.name; });

TEST_F(SimulatorTest, InjectionsForTwoCommandsWaitSideBySide) {
  Open();
  ASSERT_EQ(camera->SetImageSize(640, 480), 0);
  ASSERT_EQ(Where("tn_AOI", CTarn::kAoiSetImage, 0, 100), 0);
  ASSERT_EQ(Where("tn_AOI", CTarn::kAoiSetSize, 0, 100), 0);
  EXPECT_EQ(camera->SetImageAOI(0, 0, 320, 240), kRefusal);
  EXPECT_EQ(camera->SetImageSize(320, 240), kRefusal);
  EXPECT_EQ(camera->SetImagePos(8, 4), 0);
  // The position comes from SetImagePos, a third command of tn_AOI that neither injection matches.
  // The size is still the one set before the injections, as the two refused calls changed nothing.
  EXPECT_EQ(Str(StateOf(1).imageAoi), "8,4,640,480");
}

// Every injection counts the calls it matches; the unconditional one answers first.
TEST_F(SimulatorTest, AnUnconditionalInjectionAnswersBeforeAConditionalOne) {
  Open();
  ASSERT_EQ(simctl_InjectStatus("tn_AOI", 1, 55), 0);
  ASSERT_EQ(Where("tn_AOI", CTarn::kAoiSetSize, 0, 1), 0);
  // This call matches both injections. It answers 55 and also uses up the conditional one's count
  // of 1, so the next call runs instead of answering 99.
  EXPECT_EQ(camera->SetImageSize(640, 480), 55);
  EXPECT_EQ(camera->SetImageSize(640, 480), 0);
}

TEST_F(SimulatorTest, ACountOfZeroAndTheScenarioResetDropConditionalInjections) {
  Open();
  ASSERT_EQ(Where("tn_SetColorMode", 1, 0, 5), 0);
  // A count of zero for the same entry point and argument withdraws the five refusals still
  // waiting.
  ASSERT_EQ(Where("tn_SetColorMode", 1, 0, 0), 0);
  EXPECT_EQ(camera->SetColorMode(1), 0);
  ASSERT_EQ(OnSet("tn_SetColorMode", 0, 5), 0);
  ASSERT_EQ(Where("tn_AOI", CTarn::kAoiSetSize, 0, 5), 0);
  // The camera is closed before the scenario is reset and then opened anew, so the calls below run
  // on a fresh camera.
  camera->ExitCamera();
  ASSERT_EQ(simctl_ResetScenario(), 0);
  Open();
  EXPECT_EQ(camera->SetColorMode(1), 0);
  EXPECT_EQ(camera->SetImageSize(640, 480), 0);
  EXPECT_EQ(InjectedCallsOf("tn_SetColorMode") + InjectedCallsOf("tn_AOI"), 0);
}

struct RefusedInjection {
  const char* name;
  int (*inject)();
  const char* reason;
};

// A conditional injection needs an integer argument to compare: tn_GetDLLVersion offers none, and
// the one of tn_InitCamera is a pointer. OnSet needs to know which calls set something, and for
// tn_Focus it does not.
const RefusedInjection kRefusedInjections[] = {
    {"UnknownEntryPoint", [] { return Where("tn_NoSuchEntry", 1, 0, 1); }, "no such entry point"},
    {"NoArguments", [] { return Where("tn_GetDLLVersion", 0, 0, 1); }, "no command, mode or value"},
    {"PointerArgument", [] { return Where("tn_InitCamera", 0, 0, 1); }, "no command, mode or value"},
    {"NegativeSkip", [] { return Where("tn_AOI", CTarn::kAoiSetSize, -1, 1); }, "negative"},
    {"NegativeCount", [] { return OnSet("tn_SetColorMode", 0, -1); }, "negative"},
    {"SettingCallsUnknown", [] { return OnSet("tn_Focus", 0, 1); }, "which calls of tn_Focus set"},
};

// Builds on SimTest and not on SimulatorTest: no row opens a camera, since the injection request
// itself is refused.
class RefusedConditionalInjection : public testing_support::SimTest,
                                    public ::testing::WithParamInterface<RefusedInjection> {};

TEST_P(RefusedConditionalInjection, AnswersMinusOneAndSaysWhy) {
  EXPECT_EQ(GetParam().inject(), -1);
  EXPECT_NE(std::string(simctl_GetLastError()).find(GetParam().reason), std::string::npos) << simctl_GetLastError();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedConditionalInjection, ::testing::ValuesIn(kRefusedInjections),
                         [](const ::testing::TestParamInfo<RefusedInjection>& info) { return info.param.name; });

}  // namespace
}  // namespace simulator_test
