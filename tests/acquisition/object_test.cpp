// The camera object's acquisition operations: arguments, edge cases and no-camera values.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/acquisition/live_fixture.h"

namespace acquisition_test {
namespace {

using testing_support::CallsOf;

// Writes an address as the call log does, lowercase and without leading zeros, so that whole log
// lines can be compared as text: 0x00A0 becomes "0xa0".
std::string Hex(const void* pointer) {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
  return text;
}

using ObjectTest = LiveTest;

// One row of the table below. The call returns long long so that status codes, counts, booleans
// turned into 1 or 0 and null checks all fit one comparison.
struct NoCameraCase {
  const char* name;
  std::function<long long(CTarn&)> call;
  long long expected;
};

TEST_F(ObjectTest, OperationsWithoutAnOpenCameraGiveTheirNoCameraValuesWithoutCalling) {
  CTarn closed;
  // With the library loaded, the values below can only come from the camera not being open.
  ASSERT_TRUE(closed.IsLoaded());
  Event event;
  char* address = nullptr;
  INT id = 0;
  // A real address, used with the nonzero id 3, so that a check for null or zero arguments is not
  // what answers.
  char buffer[64];
  const NoCameraCase cases[] = {
      {"InitEvent", [&](CTarn& c) { return c.InitEvent(event.Handle(), 2); }, -1},
      {"EnableEvent", [](CTarn& c) { return c.EnableEvent(2); }, -1},
      {"DisableEvent", [](CTarn& c) { return c.DisableEvent(2); }, -1},
      {"ExitEvent", [](CTarn& c) { return c.ExitEvent(2); }, -1},
      {"EnableMessage", [](CTarn& c) { return c.EnableMessage(2, nullptr); }, -1},
      {"CaptureVideo", [](CTarn& c) { return c.CaptureVideo(0); }, 1},
      {"StopLiveVideo", [](CTarn& c) { return c.StopLiveVideo(0x4000); }, 1},
      {"FreezeVideo", [](CTarn& c) { return c.FreezeVideo(0); }, 1},
      {"IsLive", [](CTarn& c) { return c.IsLive() ? 1 : 0; }, 0},
      {"HasVideoStarted", [](CTarn& c) { return c.HasVideoStarted(); }, 0},
      {"ForceTrigger", [](CTarn& c) { return c.ForceTrigger(); }, 1},
      {"AllocImageMem", [&](CTarn& c) { return c.AllocImageMem(64, 48, 32, &address, &id); }, 1},
      {"FreeImageMem", [&](CTarn& c) { return c.FreeImageMem(buffer, 3); }, 1},
      {"InquireImageMem", [&](CTarn& c) { return c.InquireImageMem(buffer, 3, &id, &id, &id, &id); }, 1},
      {"CopyImageMem", [&](CTarn& c) { return c.CopyImageMem(buffer, 3, buffer); }, 1},
      {"GetActiveImageMem", [&](CTarn& c) { return c.GetActiveImageMem(&address, &id); }, 1},
      {"ClearSequence", [](CTarn& c) { return c.ClearSequence() ? 1 : 0; }, 0},
      {"AddToSequence", [&](CTarn& c) { return c.AddToSequence(3, buffer) ? 1 : 0; }, 0},
      {"GetLastSeqBuf", [](CTarn& c) { return c.GetLastSeqBuf() != nullptr ? 1 : 0; }, 0},
      {"LockSeqBuf", [&](CTarn& c) { return c.LockSeqBuf(3, buffer) ? 1 : 0; }, 0},
      {"UnlockSeqBuf", [&](CTarn& c) { return c.UnlockSeqBuf(3, buffer) ? 1 : 0; }, 0},
      {"GetVsyncCount", [](CTarn& c) { return c.GetVsyncCount(); }, 0},
  };
  // Drops the calls made by the fixture's setup; whatever the log holds afterwards was made by a
  // row of the table.
  simctl_ClearCallLog();
  for (const NoCameraCase& c : cases) EXPECT_EQ(c.call(closed), c.expected) << c.name;
  EXPECT_TRUE(testing_support::CallLog().empty());
}

TEST_F(ObjectTest, InquiringANullMemoryOrIdZeroGives15AndZerosWithoutACall) {
  std::vector<Memory> ring = AllocRing(1, 32);
  struct Case {
    // The rows take the address away, then the id, then both, so either one missing has to be
    // enough for the refusal.
    char* address;
    INT id;
  } cases[] = {{nullptr, ring[0].id}, {ring[0].address, 0}, {nullptr, 0}};
  simctl_ClearCallLog();
  for (const Case& c : cases) {
    // Starting from 7 shows that the zeros are written by the call and not left over from the
    // initialisation.
    INT w = 7, h = 7, bits = 7, pitch = 7;
    EXPECT_EQ(camera->InquireImageMem(c.address, c.id, &w, &h, &bits, &pitch), kTnInvalidMemory);
    // The OR is 0 only when all four values are 0; a single one left at 7 would make it nonzero.
    EXPECT_EQ(w | h | bits | pitch, 0);
  }
  EXPECT_EQ(simctl_GetCallCount("tn_InquireImageMem"), 0);
}

TEST_F(ObjectTest, FreeImageMemSkipsOnlyANullAddressWithIdZero) {
  simctl_ClearCallLog();
  EXPECT_EQ(camera->FreeImageMem(nullptr, 0), 0);
  EXPECT_EQ(simctl_GetCallCount("tn_FreeImageMem"), 0);
  // A null address with a nonzero id is not skipped: it reaches the library, which refuses it.
  EXPECT_NE(camera->FreeImageMem(nullptr, 5), 0);
  ASSERT_EQ(CallsOf("tn_FreeImageMem").size(), 1u);
  // Position 0 means the log line begins with this text; the status that follows it is left open.
  EXPECT_EQ(CallsOf("tn_FreeImageMem")[0].find("tn_FreeImageMem(" + std::to_string(camera->Handle()) + ", null, 5)"),
            0u);
}

TEST_F(ObjectTest, SequenceOperationsPassTheirArgumentsInTheLibrarysOrder) {
  std::vector<Memory> ring = AllocRing(1, 32);
  simctl_ClearCallLog();
  // AllocRing has already added this memory, so adding it again is refused. That attempt is logged
  // as well, which is why the checks below take the last entry of each function.
  ASSERT_TRUE(camera->AddToSequence(ring[0].id, ring[0].address) == false);  // already in the sequence
  ASSERT_TRUE(camera->ClearSequence());
  ASSERT_TRUE(camera->AddToSequence(ring[0].id, ring[0].address));
  ASSERT_TRUE(camera->LockSeqBuf(ring[0].id, ring[0].address));
  ASSERT_TRUE(camera->UnlockSeqBuf(ring[0].id, ring[0].address));
  std::string handle = std::to_string(camera->Handle());
  std::string id = std::to_string(ring[0].id);
  std::string address = Hex(ring[0].address);
  // The object takes id before address in all three operations, but the library takes address
  // before id here and id before address when locking and unlocking. Swapped arguments would show
  // in these lines.
  EXPECT_EQ(CallsOf("tn_AddToSequence").back(), "tn_AddToSequence(" + handle + ", " + address + ", " + id + ") -> 0");
  EXPECT_EQ(CallsOf("tn_LockSeqBuf").back(), "tn_LockSeqBuf(" + handle + ", " + id + ", " + address + ") -> 0");
  EXPECT_EQ(CallsOf("tn_UnlockSeqBuf").back(), "tn_UnlockSeqBuf(" + handle + ", " + id + ", " + address + ") -> 0");
}

TEST_F(ObjectTest, IsLiveCountsOnlyAPositiveAnswerOfTheLiveQuery) {
  // The negative answers matter most: a plain test for nonzero would take -1 and -155 for a live
  // camera.
  const struct {
    int answer;
    bool live;
  } cases[] = {{-1, false}, {-155, false}, {0, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    // The injected answer serves one call, so it is set again for each row.
    ASSERT_EQ(simctl_InjectStatus("tn_CaptureVideo", 1, c.answer), 0);
    EXPECT_EQ(camera->IsLive(), c.live) << c.answer;
  }
  // IsLive asks through the function that also starts capture; the argument 32768 (0x8000) makes
  // it a query.
  EXPECT_EQ(CallsOf("tn_CaptureVideo").back().find("tn_CaptureVideo(" + std::to_string(camera->Handle()) + ", 32768)"),
            0u);
}

TEST_F(ObjectTest, GetLastSeqBufIsNullBeforeTheFirstFrameAndWhenTheCallFails) {
  Configure(0, 64, 48, 25.0);
  std::vector<Memory> ring = AllocRing(3, 32);
  EXPECT_EQ(camera->GetLastSeqBuf(), nullptr);
  // A freeze on a camera that is not live produces a single frame, which goes into the first
  // memory of the ring.
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  EXPECT_EQ(camera->GetLastSeqBuf(), ring[0].address);
  // Fails the next call only. The ring still has a completed frame, so null here comes from the
  // failure and not from an empty sequence.
  ASSERT_EQ(simctl_InjectStatus("tn_GetActSeqBuf", 1, 125), 0);
  EXPECT_EQ(camera->GetLastSeqBuf(), nullptr);
}

TEST_F(ObjectTest, ValueGettersGiveTheValueOnSuccessAndZeroWhenTheCallFails) {
  Configure(0, 64, 48, 25.0);
  AllocRing(1, 32);
  EXPECT_EQ(camera->HasVideoStarted(), 0);
  EXPECT_EQ(camera->GetVsyncCount(), 0);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  EXPECT_EQ(camera->HasVideoStarted(), 1);
  EXPECT_EQ(camera->GetVsyncCount(), 2);
  // The getters have just given 1 and 2, so the zeros after each injected failure cannot be the
  // real values.
  ASSERT_EQ(simctl_InjectStatus("tn_HasVideoStarted", 1, 125), 0);
  EXPECT_EQ(camera->HasVideoStarted(), 0);
  ASSERT_EQ(simctl_InjectStatus("tn_GetVsyncCount", 1, 125), 0);
  EXPECT_EQ(camera->GetVsyncCount(), 0);
}

// The expected pitch is the width times the whole bytes per pixel, plus the padding, rounded up to
// a multiple of align. Padding comes before rounding: 99 pixels of 16 bits give 198, plus 5 is
// 203, rounded up to 208; rounding first would give 205.
struct PitchCase {
  const char* name;
  int width;
  int bits;
  int padding;
  int align;
  int pitch;
};

class MemoryGeometry : public ObjectTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(MemoryGeometry, InquiryReportsTheAllocatedGeometryAndPadding) {
  const PitchCase& c = GetParam();
  LoadScenario("[camera]\ncamera_id = 1\npitch_padding = " + std::to_string(c.padding) +
               "\npitch_align = " + std::to_string(c.align) + "\n");
  // The fixture's object was opened before this scenario was loaded, so a new one is opened to get
  // the padding and alignment under test.
  camera = std::make_unique<CTarn>();
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  Memory memory;
  ASSERT_EQ(camera->AllocImageMem(c.width, 10, c.bits, &memory.address, &memory.id), 0);
  INT w = 0, h = 0, bits = 0, pitch = 0;
  ASSERT_EQ(camera->InquireImageMem(memory.address, memory.id, &w, &h, &bits, &pitch), 0);
  EXPECT_EQ(w, c.width);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(bits, c.bits);
  EXPECT_EQ(pitch, c.pitch);
}

// Rgb24Aligned rounds 101 * 3 = 303 up to 304. Rgb555Depth shows that 15 bits take two whole
// bytes: 10 pixels give 20.
INSTANTIATE_TEST_SUITE_P(Pitches, MemoryGeometry,
                         ::testing::Values(PitchCase{"Rgb32Plain", 100, 32, 0, 1, 400},
                                           PitchCase{"Rgb24Aligned", 101, 24, 0, 4, 304},
                                           PitchCase{"Mono8Padded", 100, 8, 12, 1, 112},
                                           PitchCase{"Rgb565PaddedAndAligned", 99, 16, 5, 8, 208},
                                           PitchCase{"Rgb555Depth", 10, 15, 0, 1, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTest, BadAllocationsAreRefusedAndLeaveNothingAllocated) {
  // Each row has one unusable value beside otherwise ordinary ones: zero width, zero height, zero
  // depth, a depth of 33 and a width of 100000.
  const struct {
    int width, height, bits;
  } cases[] = {{0, 10, 32}, {10, 0, 32}, {10, 10, 0}, {10, 10, 33}, {100000, 10, 8}};
  for (const auto& c : cases) {
    char* address = nullptr;
    INT id = 0;
    EXPECT_NE(camera->AllocImageMem(c.width, c.height, c.bits, &address, &id), 0) << c.width << "x" << c.height;
    EXPECT_EQ(address, nullptr);
  }
  EXPECT_EQ(simctl_GetImageMemCount(1), 0);
}

TEST_F(ObjectTest, MemoriesAreCountedAndFreedByFreeingOrClosingTheCamera) {
  std::vector<Memory> ring = AllocRing(3, 32);
  EXPECT_EQ(simctl_GetImageMemCount(1), 3);
  EXPECT_EQ(camera->FreeImageMem(ring[1].address, ring[1].id), 0);
  EXPECT_EQ(simctl_GetImageMemCount(1), 2);
  EXPECT_NE(camera->FreeImageMem(ring[1].address, ring[1].id), 0);  // freed already
  // Both halves belong to memories that still exist, so only the mismatch between them can cause
  // the refusal.
  EXPECT_NE(camera->FreeImageMem(ring[0].address, ring[2].id), 0);  // address and id disagree
  // Still 2: neither refused call freed anything.
  EXPECT_EQ(simctl_GetImageMemCount(0), 2);
  EXPECT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(simctl_GetImageMemCount(1), 0);
}

TEST_F(ObjectTest, CopyImageMemCopiesPitchTimesHeightBytes) {
  LoadScenario("[camera]\ncamera_id = 1\npitch_padding = 8\n");
  camera = std::make_unique<CTarn>();
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  // Has to come before AllocRing, which allocates with the size stored here.
  Configure(0, 40, 6, 25.0);
  std::vector<Memory> ring = AllocRing(1, 32);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  // Each line is 40 * 4 + 8 = 168 bytes with its padding, so six lines make 1008.
  const size_t bytes = (40 * 4 + 8) * 6;
  // The 16 extra bytes are a guard: if the copy ran past pitch times height, the fill value there
  // would change.
  std::vector<char> destination(bytes + 16, '\x5A');
  ASSERT_EQ(camera->CopyImageMem(ring[0].address, ring[0].id, destination.data()), 0);
  // Live capture was never started, so no later frame changes the memory during this direct
  // comparison.
  EXPECT_EQ(std::memcmp(destination.data(), ring[0].address, bytes), 0);
  for (size_t i = bytes; i < destination.size(); ++i) EXPECT_EQ(destination[i], '\x5A') << i;
  EXPECT_NE(camera->CopyImageMem(ring[0].address, ring[0].id, nullptr), 0);
}

TEST_F(ObjectTest, ActiveImageMemIsTheLastCompletedOrTheFirstOfTheSequence) {
  Configure(0, 64, 48, 25.0);
  char* address = nullptr;
  INT id = 0;
  // No memory has been allocated yet, so there is neither a completed one nor a first of the
  // sequence to report.
  EXPECT_NE(camera->GetActiveImageMem(&address, &id), 0);
  std::vector<Memory> ring = AllocRing(2, 32);
  ASSERT_EQ(camera->GetActiveImageMem(&address, &id), 0);
  EXPECT_EQ(address, ring[0].address);
  EXPECT_EQ(id, ring[0].id);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  // The second frame goes into ring[1], which tells the last completed memory apart from the first
  // of the sequence.
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  ASSERT_EQ(camera->GetActiveImageMem(&address, &id), 0);
  EXPECT_EQ(id, ring[1].id);
}

// The fixture opens the camera but allocates nothing, so both ways of getting a frame have to
// fail, and the refused start must not leave the camera live.
TEST_F(ObjectTest, CaptureWithoutAnyImageMemoryIsRefused) {
  EXPECT_NE(camera->CaptureVideo(0), 0);
  EXPECT_FALSE(camera->IsLive());
  EXPECT_NE(camera->FreezeVideo(0), 0);
}

}  // namespace
}  // namespace acquisition_test
