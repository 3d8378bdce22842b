// A C++ exception inside the simulated library never reaches its caller: the entry point answers
// the library's general failure (-1), the call log records that answer, nothing of the call is
// left done, and the library goes on working (its lock was let go).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "tests/support/sim_fixture.h"

namespace {

using testing_support::CallsOf;

class LibraryException : public testing_support::SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    camera = std::make_unique<CTarn>();
    ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
    simctl_ClearCallLog();
  }
  void TearDown() override {
    camera.reset();
    SimTest::TearDown();
  }
  std::unique_ptr<CTarn> camera;
};

TEST_F(LibraryException, AStatusCallAnswersFailureAndTheNextCallWorks) {
  ASSERT_EQ(simctl_InjectException("tn_AllocImageMem", 1), 0);
  char* address = nullptr;
  INT id = 0;
  EXPECT_EQ(camera->AllocImageMem(64, 48, 32, &address, &id), -1);
  EXPECT_EQ(simctl_GetImageMemCount(1), 0);

  EXPECT_EQ(camera->AllocImageMem(64, 48, 32, &address, &id), 0);
  EXPECT_EQ(simctl_GetImageMemCount(1), 1);
  std::vector<std::string> calls = CallsOf("tn_AllocImageMem");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("[exception] -> -1"), std::string::npos) << calls[0];
  EXPECT_NE(calls[1].find(") -> 0"), std::string::npos) << calls[1];
}

TEST_F(LibraryException, AValueQueryAnswersMinusOneAsForAnUnknownQuery) {
  const int clock = camera->GetPixelClock();
  ASSERT_GT(clock, 0);
  ASSERT_EQ(simctl_InjectException("tn_SetPixelClock", 2), 0);
  EXPECT_EQ(camera->GetPixelClock(), -1);
  EXPECT_EQ(camera->GetPixelClock(), -1);
  EXPECT_EQ(camera->GetPixelClock(), clock);
}

TEST_F(LibraryException, AResetDropsPendingExceptionsAndUnknownNamesAreRefused) {
  ASSERT_EQ(simctl_InjectException("tn_SetPixelClock", 1), 0);
  ASSERT_EQ(simctl_ResetScenario(), 0);
  camera = std::make_unique<CTarn>();
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  EXPECT_GT(camera->GetPixelClock(), 0);

  EXPECT_EQ(simctl_InjectException("tn_NoSuchEntryPoint", 1), -1);
  EXPECT_NE(std::string(simctl_GetLastError()).find("tn_NoSuchEntryPoint"), std::string::npos);
  EXPECT_EQ(simctl_InjectException("tn_SetPixelClock", -1), -1);
}

}  // namespace
