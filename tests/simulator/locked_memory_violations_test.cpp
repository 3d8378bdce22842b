// A memory the client locked is the client's to read: freeing it or writing into it before the
// unlock is a violation, live or not; a lock and unlock that leave it alone are none.
#include <gtest/gtest.h>

#include <string>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

struct LockedUse {
  const char* name;
  int (*use)(CTarn& camera, const Memory& memory);  // a status
  const char* violation;                            // part of its text; null for none
};

void PrintTo(const LockedUse& c, std::ostream* os) { *os << c.name; }

const LockedUse kLockedUses[] = {
    {"Freed", [](CTarn& c, const Memory& m) { return c.FreeImageMem(m.address, m.id); },
     "tn_FreeImageMem: memory 1 freed while locked"},
    {"Written",
     [](CTarn& c, const Memory& m) {
       m.address[3] ^= 0x5a;
       return c.UnlockSeqBuf(static_cast<UINT>(m.id), m.address) ? 0 : -1;
     },
     "tn_UnlockSeqBuf: memory 1 written while locked"},
    {"ReadAndUnlocked",
     [](CTarn& c, const Memory& m) { return c.UnlockSeqBuf(static_cast<UINT>(m.id), m.address) ? 0 : -1; }, nullptr},
};

class LockedMemory : public SimulatorTest, public ::testing::WithParamInterface<LockedUse> {};

TEST_P(LockedMemory, MisuseIsAViolation) {
  OpenWithRing();
  StartLive();
  ASSERT_EQ(simctl_WaitForFrames(1, 2, testing_support::kHangTimeoutMs), 0);
  ASSERT_EQ(camera->StopLiveVideo(0), 0);
  ASSERT_TRUE(camera->LockSeqBuf(static_cast<UINT>(ring[0].id), ring[0].address));
  EXPECT_EQ(GetParam().use(*camera, ring[0]), 0) << "the call itself goes on";
  char text[256] = "";
  const int count = simctl_GetProtocolViolations(1, text, sizeof(text));
  if (GetParam().violation == nullptr) {
    EXPECT_EQ(count, 0) << text;
    return;
  }
  EXPECT_EQ(count, 1);
  EXPECT_NE(std::string(text).find(GetParam().violation), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Uses, LockedMemory, ::testing::ValuesIn(kLockedUses),
                         [](const ::testing::TestParamInfo<LockedUse>& info) { return info.param.name; });

}  // namespace
}  // namespace simulator_test
