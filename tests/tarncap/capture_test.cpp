// tarncap capturing live video from the simulated cameras: an AVI file (its frames are counted
// by ffprobe in the tarncap_avi_* tests), a BMP series and a snapshot whose frame stamp tells
// which camera and frame it holds; and the loss of the camera during a capture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sim/frame_stamp.h"
#include "tests/support/wait.h"
#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/run.h"

namespace tarncap_test {
namespace {

TEST_F(TarncapTest, CaptureWritesTheFramesIntoAnAviFile) {
  const std::wstring path = ArtefactPath(L"capture_30.avi");
  ToolRun run = RunTarncap("capture -d \"Tarn Capture Device 1\" -n 30 -o " + Narrow(path));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("capturing from device"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("captured 30 frames in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("RGB32 1280x1024 25.00 fps"), std::string::npos) << run.output;
  EXPECT_GT(ReadFileBytes(path).size(), 30u * 1280 * 1024 * 4);
}

TEST_F(TarncapTest, CaptureByDurationShowsProgress) {
  const std::wstring path = ArtefactPath(L"duration.avi");
  ToolRun run = RunTarncap("capture -d \"Tarn Capture Device 2\" -t 2.5 -o " + Narrow(path));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Lines once a second while it runs, then the summary: the capture lasted the time asked, and
  // the camera, at 25 fps, delivered no more frames than that time holds. How many it keeps up
  // with under load is for bench/run to measure.
  const size_t summary = run.output.find("captured ");
  ASSERT_NE(summary, std::string::npos) << run.output;
  EXPECT_NE(run.output.rfind(" frames in ", summary), std::string::npos) << "a progress line first: " << run.output;
  char* end = nullptr;
  const long frames = std::strtol(run.output.c_str() + summary + 9, &end, 10);
  ASSERT_EQ(run.output.compare(static_cast<size_t>(end - run.output.c_str()), 11, " frames in "), 0) << run.output;
  const double seconds = std::strtod(end + 11, nullptr);
  EXPECT_GE(seconds, 2.5) << run.output;
  EXPECT_GE(frames, 1) << run.output;
  EXPECT_LE(frames, static_cast<long>(seconds * 25.0) + 1) << run.output;
}

TEST_F(TarncapTest, BmpSeriesHoldsExactlyTheFramesAsked) {
  const std::wstring prefix = ArtefactPath(L"series");
  ToolRun run = RunTarncap("capture -d \"Tarn Capture Device 1\" -n 3 -q --bmp " + Narrow(prefix));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  uint64_t lastFrame = 0;
  for (int n = 1; n <= 3; ++n) {
    Bmp bmp;
    const std::wstring path = prefix + L"_00000" + std::to_wstring(n) + L".bmp";
    ASSERT_TRUE(ReadBmp(path, &bmp)) << Narrow(path);
    EXPECT_EQ(bmp.info.biWidth, 1280);
    EXPECT_EQ(bmp.info.biBitCount, 32);
    sim::FrameStamp stamp;
    ASSERT_TRUE(
        sim::ReadFrameStamp(bmp.bytes.data() + bmp.file.bfOffBits, bmp.bytes.size() - bmp.file.bfOffBits, &stamp));
    EXPECT_GT(stamp.frameNumber, lastFrame) << "frames in the order the camera made them";
    lastFrame = stamp.frameNumber;
  }
  EXPECT_EQ(GetFileAttributesW((prefix + L"_000004.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(TarncapTest, DiscardOnlyCountsTheFramesAndMeasuresTheCpuTime) {
  ToolRun run = RunTarncap("capture -d \"Tarn Capture Device 1\" -n 10 -q --discard");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("captured 10 frames in "), std::string::npos) << run.output;
  const size_t cpu = run.output.find(", CPU ");
  ASSERT_NE(cpu, std::string::npos) << run.output;
  // Ten frames of a camera that costs little may take less than one step of the process's CPU
  // clock (10 ms under Wine): the figure is a number, not necessarily above zero.
  char* end = nullptr;
  const double cpuMs = std::strtod(run.output.c_str() + cpu + 6, &end);
  EXPECT_NE(end, run.output.c_str() + cpu + 6) << run.output;
  EXPECT_GE(cpuMs, 0.0) << run.output;
  EXPECT_NE(run.output.find("ms per frame: frames discarded"), std::string::npos) << run.output;
}

struct SnapshotCase {
  const char* device;
  const char* format;  // -f argument, empty for the pin's choice
  uint32_t deviceId;
  int bits;
};

class TarncapSnapshot : public TarncapTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(TarncapSnapshot, HoldsAFrameOfThatCamera) {
  const std::wstring path = ArtefactPath(L"snapshot.bmp");
  std::string arguments = std::string("snapshot -d \"") + GetParam().device + "\" -o " + Narrow(path);
  if (*GetParam().format != '\0') arguments += std::string(" -f ") + GetParam().format;
  ToolRun run = RunTarncap(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("snapshot: "), std::string::npos) << run.output;
  Bmp bmp;
  ASSERT_TRUE(ReadBmp(path, &bmp));
  EXPECT_EQ(bmp.info.biWidth, 1280);
  EXPECT_EQ(labs(bmp.info.biHeight), 1024);
  EXPECT_EQ(bmp.info.biBitCount, GetParam().bits);
  sim::FrameStamp stamp;
  ASSERT_TRUE(
      sim::ReadFrameStamp(bmp.bytes.data() + bmp.file.bfOffBits, bmp.bytes.size() - bmp.file.bfOffBits, &stamp));
  EXPECT_EQ(stamp.deviceId, GetParam().deviceId);
  EXPECT_GE(stamp.frameNumber, 1u);
  EXPECT_GE(stamp.memoryId, 1u);
}

// The pin's own format, and the same named by subtype and size or by its number in `list`; the
// devices by name, and by the number `list` gives them, which is their slot.
INSTANTIATE_TEST_SUITE_P(Cameras, TarncapSnapshot,
                         ::testing::Values(SnapshotCase{"Tarn Capture Device 1", "", 1, 32},
                                           SnapshotCase{"Tarn Capture Device 2", "", 2, 8},
                                           SnapshotCase{"Tarn Capture Device 1", "RGB32/1280x1024", 1, 32},
                                           SnapshotCase{"Tarn Capture Device 2", "1", 2, 8},
                                           SnapshotCase{"1", "", 1, 32}, SnapshotCase{"2", "", 2, 8}));

// In-process, so that the test can pull the camera out of the simulator the filter uses.
TEST_F(TarncapTest, CameraLostDuringCaptureStopsAndKeepsTheFile) {
  const std::wstring path = ArtefactPath(L"lost.avi");
  const std::string pathText = Narrow(path);
  const char* argv[] = {"tarncap", "capture", "-d", "Tarn Capture Device 1", "-n", "1000", "-o", pathText.c_str()};
  int code = -1;
  constexpr ULONGLONG kFiveFrames = 5ull * 1280 * 1024 * 4;
  std::thread capture([&] { code = tarncap::Run(8, argv); });
  // The mux writes each frame as it takes it: the camera goes once five frames are in the file.
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
           ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) > kFiveFrames;
  })) << "five frames written";
  EXPECT_EQ(simctl_UnplugCamera(1), 0);
  capture.join();
  EXPECT_EQ(code, tarncap::kExitDeviceLost);
  // What was written stays.
  EXPECT_GT(ReadFileBytes(path).size(), kFiveFrames);
}

}  // namespace
}  // namespace tarncap_test
