// Automatic contrast and automatic backlight, which exclude each other.
#include <gtest/gtest.h>

#include "tests/automatics/automatics_fixture.h"

namespace automatics_tests {
namespace {

using automatics_tests::operator<<;

// The camera has both features, so in these scenarios only their current state can make one refuse
// the other.
const char kBoth[] = "automatics = contrast,backlight";

TEST_F(CameraTest, ContrastReadsItsDefaultRangeAndIncrement) {
  Open(kBoth);
  // The -1.0 lies outside the range, so the 0.0 expected for `min` can only come from a real
  // write.
  double value = -1.0, min = -1.0, max = -1.0, increment = -1.0;
  EXPECT_EQ(camera->GetAutoContrast(&value), 0);
  EXPECT_EQ(value, 50.0);
  EXPECT_EQ(camera->GetDefaultAutoContrast(&value), 0);
  EXPECT_EQ(value, 50.0);
  EXPECT_EQ(camera->GetAutoContrastRange(&min, &max, &increment), 0);
  EXPECT_EQ(min, 0.0);
  EXPECT_EQ(max, 100.0);
  EXPECT_EQ(increment, 1.0);
  // Changed means that the current value differs from the default; both are 50 here.
  EXPECT_EQ(camera->IsAutoContrastChanged(), 0);
}

TEST_F(CameraTest, ContrastRangeStopsAtTheFirstFailingRead) {
  Open(kBoth);
  double min = -1.0, max = -1.0, increment = -1.0;
  // The range takes two library calls: the first gives `min` and `max` together, the second the
  // increment. This lets the first through and fails the second, so the limits already read stay
  // in the outputs.
  simctl_InjectStatusAfter("tn_SetAutoParameter", 1, 1, 42);
  EXPECT_EQ(camera->GetAutoContrastRange(&min, &max, &increment), 42);
  EXPECT_EQ(min, 0.0);
  EXPECT_EQ(max, 100.0);
  EXPECT_EQ(increment, 0.0) << "cleared, and its read failed";
  simctl_InjectStatus("tn_SetAutoParameter", 1, 43);
  EXPECT_EQ(camera->GetAutoContrastRange(&min, &max, &increment), 43);
  // Two calls in the first attempt and one in the second make 3. Going on after the failed limits
  // read would make 4.
  EXPECT_EQ(CallsSinceOpen("tn_SetAutoParameter"), 3);
}

TEST_F(CameraTest, ContrastOutOfRangeIsRefusedByTheLibrary) {
  Open(kBoth);
  EXPECT_EQ(camera->SetAutoContrast(150.0), 125);
  // The refused 150 must leave the stored contrast at its default.
  EXPECT_EQ(camera->IsAutoContrastChanged(), 0);
}

// `prepare` puts the other feature into a state, `operation` then tries to set this one, and the
// row tells the status and how many set calls may reach the library.
struct ConflictCase {
  const char* name;
  const char* keys;
  void (*prepare)(CTarn&);
  int (*operation)(const CTarn&);
  int expected;
  int setCalls;  // calls with the operation's own set code
  // The code is kept as decimal text because it is searched for in the logged call.
  const char* setCode;
};

class Conflict : public CameraTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(Conflict, RefusesOrSetsAsTheOtherFeatureAllows) {
  const ConflictCase& c = GetParam();
  Open(c.keys);
  c.prepare(*camera);
  // Some preparations set a parameter through the same entry point; clearing the log here keeps
  // those calls out of the count.
  simctl_ClearCallLog();
  EXPECT_EQ(c.operation(*camera), c.expected);
  int sets = 0;
  // Reads use this entry point as well, so counting its calls would be too coarse. The set code is
  // matched as the second argument, and the comma after it keeps a longer number with the same
  // first digits from matching.
  for (const std::string& call : testing_support::CallsOf("tn_SetAutoParameter"))
    if (call.find(std::string("(1, ") + c.setCode + ",") != std::string::npos) ++sets;
  EXPECT_EQ(sets, c.setCalls);
}

void Nothing(CTarn&) {}
void BacklightOn(CTarn& t) { ASSERT_EQ(t.SetAutoBacklightEnabled(true), 0); }
void ContrastChanged(CTarn& t) { ASSERT_EQ(t.SetAutoContrast(70.0), 0); }
// The backlight read (after the info read) fails with a non-zero status.
void BacklightReadFails(CTarn&) { simctl_InjectStatus("tn_SetAutoParameter", 1, 77); }
// One failing read is enough: a contrast that cannot be read counts as a conflict, and the caller
// gets kTnConflict, not 78.
void ContrastReadFails(CTarn&) { simctl_InjectStatus("tn_SetAutoParameter", 1, 78); }

int SetContrast(const CTarn& t) { return t.SetAutoContrast(60.0); }
// Setting 50, the default, amounts to switching automatic contrast off, so it is allowed where 60
// is refused.
int SetContrastDefault(const CTarn& t) { return t.SetAutoContrast(50.0); }
int SwitchBacklight(const CTarn& t) { return t.SetAutoBacklightEnabled(true); }
int SwitchBacklightOff(const CTarn& t) { return t.SetAutoBacklightEnabled(false); }

// The refused rows expect 0 set calls, which proves that the check comes before the set and that
// nothing has to be undone. Contrast rows look for code 32804, backlight rows for 32817.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conflict,
    ::testing::Values(
        ConflictCase{"ContrastWhileBacklightOff", kBoth, Nothing, SetContrast, 0, 1, "32804"},
        ConflictCase{"ContrastWhileBacklightOn", kBoth, BacklightOn, SetContrast, kTnConflict, 0, "32804"},
        ConflictCase{"ContrastWhileBacklightReadFails", kBoth, BacklightReadFails, SetContrast, kTnConflict, 0,
                     "32804"},
        ConflictCase{"ContrastWithoutTheFeature", "automatics = backlight", Nothing, SetContrast, kTnNotSupported, 0,
                     "32804"},
        ConflictCase{"BacklightAtDefaultContrast", kBoth, Nothing, SwitchBacklight, 0, 1, "32817"},
        ConflictCase{"BacklightWhileContrastChanged", kBoth, ContrastChanged, SwitchBacklight, kTnConflict, 0, "32817"},
        ConflictCase{"BacklightWhileContrastReadFails", kBoth, ContrastReadFails, SwitchBacklight, kTnConflict, 0,
                     "32817"},
        ConflictCase{"BacklightWithoutTheFeature", "automatics = contrast", Nothing, SwitchBacklight, kTnNotSupported,
                     0, "32817"},
        // Switching either off is never refused.
        ConflictCase{"ContrastToDefaultWhileBacklightOn", kBoth, BacklightOn, SetContrastDefault, 0, 1, "32804"},
        ConflictCase{"BacklightOffWhileContrastChanged", kBoth, ContrastChanged, SwitchBacklightOff, 0, 1, "32817"}),
    [](const auto& info) { return CaseName(info.param.name); });

// A failing read keeps its status apart from the state: status 1 never reads as "on".
TEST_F(CameraTest, StateReadsGiveTheStatusApartFromTheState) {
  Open(kBoth);
  ASSERT_EQ(camera->SetAutoContrast(70.0), 0);
  bool changed = false, on = true;
  EXPECT_EQ(camera->ReadAutoContrastChanged(&changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(camera->ReadAutoBacklightEnabled(&on), 0);
  EXPECT_FALSE(on);
  for (int status : {1, 125}) {
    SCOPED_TRACE(status);
    // Both are preset to the opposite of the camera's real state, contrast changed and backlight
    // off, so a write despite the failed read would show.
    changed = false;
    on = true;
    simctl_InjectStatus("tn_SetAutoParameter", 1, status);
    EXPECT_EQ(camera->ReadAutoBacklightEnabled(&on), status);
    EXPECT_TRUE(on) << "untouched";
    // The changed test reads the current value and then the default. Letting one call pass fails
    // the second, which shows that its status is reported too.
    simctl_InjectStatusAfter("tn_SetAutoParameter", 1, 1, status);
    EXPECT_EQ(camera->ReadAutoContrastChanged(&changed), status) << "the default's read fails";
    EXPECT_FALSE(changed) << "untouched";
  }
  Open("automatics = none");
  // Presetting true makes the false expected below a real write. An absent feature gives status 0
  // here, unlike the contrast getters, which answer kTnNotSupported.
  on = changed = true;
  EXPECT_EQ(camera->ReadAutoContrastChanged(&changed), 0);
  EXPECT_EQ(camera->ReadAutoBacklightEnabled(&on), 0);
  EXPECT_FALSE(changed || on) << "a camera without the features reads as off";
}

TEST_F(CameraTest, ContrastReadsAre155WithoutTheFeatureAndBefore2_1_5) {
  double value = 9.0;
  Open("automatics = backlight");
  EXPECT_EQ(camera->GetAutoContrast(&value), kTnNotSupported);
  EXPECT_EQ(value, 9.0);
  Open(kBoth, 0x02010004);
  EXPECT_EQ(camera->GetDefaultAutoContrast(&value), kTnNotSupported);
  // These two return a state, so below the version gate they give 0 and not the refusal status.
  EXPECT_EQ(camera->IsAutoContrastChanged(), 0);
  EXPECT_EQ(camera->IsAutoBacklightEnabled(), 0);
  // The first version that passes the gate: the camera that was refused one build earlier now
  // reads normally.
  Open(kBoth, 0x02010005);
  EXPECT_EQ(camera->GetAutoContrast(&value), 0);
  EXPECT_EQ(value, 50.0);
}

}  // namespace
}  // namespace automatics_tests
