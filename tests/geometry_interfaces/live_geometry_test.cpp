// The geometry interfaces in a real graph (the capture filter, Wine's Sample Grabber, the Null
// Renderer): a change of size while the graph is stopped reaches the pin's format, and the next
// run delivers samples of the new size; while the graph is paused or runs every change of size is
// refused before the camera is asked, and the stream goes on as it was.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "tests/geometry_interfaces/interface_fixture.h"
#include "tests/support/live_graph.h"

namespace geometry_interfaces_test {
namespace {

// Both tests begin with Connect, which starts the simulated camera, builds the filter and its
// chain and fills the interface pointers that Geometry then passes to the lambdas in the tables.
// One parameterised test applies a change on a stopped graph and follows it through the pin's
// format, the recorded samples and the camera's state. The other walks a connected graph through
// pause and run, tries ten calls in both states, and compares the camera's call log and state with
// what they were before. Results are read from the recorder, the media type and the simulator, so
// a return code alone does not decide a test.
constexpr REFERENCE_TIME kPeriod25 = 400000;  // 100 ns units at 25 fps

class LiveGeometryTest : public live_test::LiveGraphTest {
 protected:
  // These pointers hold references on the filter's interfaces. As members they would otherwise be
  // released when the fixture is destroyed, after the base class has already taken the graph down,
  // so they are dropped first.
  void TearDown() override {
    formats.Reset();
    scaler.Reset();
    resample.Reset();
    aoi.Reset();
    LiveGraphTest::TearDown();
  }
  // The small camera (320 x 240 at 25 fps) with a sensor scaler, connected to the grabber chain.
  void Connect() {
    // The scaler line is added to the scenario before the filter is created. It gives factors from
    // 1.0 to 2.0 in steps of 0.5, so the factor 2.0 used below is in range.
    LoadScenario(std::string(live_test::kSmallCameraScenario) + "sensor_scaler = 1:2:0.5\n");
    ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 25.0, 0), 0) << simctl_GetLastError();
    ASSERT_NO_FATAL_FAILURE(CreateFilter());
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ASSERT_EQ(source.As(&aoi), S_OK);
    ASSERT_EQ(source.As(&resample), S_OK);
    ASSERT_EQ(source.As(&scaler), S_OK);
    ASSERT_EQ(source.As(&formats), S_OK);
  }
  // Built from the members at the time of the call, so it is useful after Connect has filled them.
  Interfaces Geometry() const { return {source.Get(), aoi.Get(), resample.Get(), scaler.Get(), formats.Get()}; }

  ComPtr<ITarnAOI> aoi;
  ComPtr<ITarnResample> resample;
  ComPtr<ITarnScaler> scaler;
  ComPtr<ITarnImageFormat> formats;
};

struct SizeChange {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  HRESULT (*change)(const Interfaces& g);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const SizeChange& row, std::ostream* os) { *os << row.name; }

// Each makes the 320 x 240 image 160 x 120.
const SizeChange kSizeChanges[] = {
    {"ImageAoi",
     [](const Interfaces& g) {
       // Offset and size, not edges: the area is centred, since (320 - 160) / 2 = 80 and (240 -
       // 120) / 2 = 60.
       TARN_AOI_RECT quarter = {80, 60, 160, 120};
       return g.aoi->AOI_SetImageAOI(&quarter);
     }},
    {"ImageSize", [](const Interfaces& g) { return g.scaler->SetImageSize(160, 120); }},
    {"SensorScaler", [](const Interfaces& g) { return g.scaler->SetSensorScaler(1, 2.0); }},
    {"Binning",
     [](const Interfaces& g) {
       return g.resample->Binning_SetMode(TARN_RESAMPLE_2X_VERTICAL | TARN_RESAMPLE_2X_HORIZONTAL);
     }},
    {"Subsampling",
     [](const Interfaces& g) {
       return g.resample->Subsampling_SetMode(TARN_RESAMPLE_2X_VERTICAL | TARN_RESAMPLE_2X_HORIZONTAL);
     }},
};

class SizeChangeWhileStopped : public LiveGeometryTest, public ::testing::WithParamInterface<SizeChange> {};

TEST_P(SizeChangeWhileStopped, ReachesTheFormatAndTheNextRunsSamples) {
  // An ASSERT inside Connect returns from Connect alone; the wrapper is what stops the test when a
  // step of the setup has failed.
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(GetParam().change(Geometry()), S_OK);
  const CMediaType format = CurrentFormat();
  ASSERT_TRUE(format.IsValid());
  // The reference points into the format block owned by the media type, so format has to stay
  // alive for the checks after the run.
  const auto& header = *reinterpret_cast<const VIDEOINFOHEADER*>(format.pbFormat);
  EXPECT_EQ(header.bmiHeader.biWidth, 160);
  // The sign of biHeight tells the order of the rows, which is not what is tested here.
  EXPECT_EQ(std::abs(header.bmiHeader.biHeight), 120);
  EXPECT_EQ(PinFormatSize(source.Get()), "160x120");

  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(5));
  ASSERT_EQ(media->Stop(), S_OK);
  const std::vector<live_test::Delivered> samples = recorder.Samples();
  unsigned long long previous = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const live_test::Delivered& s = samples[i];
    ASSERT_TRUE(s.stamped) << "sample " << i << " carries a frame of the camera's";
    // Equal numbers are accepted, since one camera frame may fill two samples in a row; a step
    // backwards is not.
    EXPECT_GE(s.frameNumber, previous) << "sample " << i;
    previous = s.frameNumber;
    EXPECT_EQ(s.length, format.lSampleSize) << "sample " << i;
    // Worked out from the picture itself, as a check on lSampleSize: at 32 bits per pixel it is
    // 160 * 120 * 32 / 8 = 76800 bytes.
    EXPECT_EQ(s.length, 160 * 120 * header.bmiHeader.biBitCount / 8) << "sample " << i;
    EXPECT_EQ(s.timeResult, S_OK);
    // Times follow the sample's index and not the camera's frame number: sample 3 starts at
    // 1200000, which is 120 ms, even if frames were skipped.
    EXPECT_EQ(s.start, static_cast<REFERENCE_TIME>(i) * kPeriod25) << "sample " << i;
  }
  const SimCameraState state = testing_support::CameraState();
  EXPECT_EQ(state.imageAoi.width, 160);
  EXPECT_EQ(state.imageAoi.height, 120);
}

INSTANTIATE_TEST_SUITE_P(Changes, SizeChangeWhileStopped, ::testing::ValuesIn(kSizeChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveGeometryTest, WhilePausedOrRunningEveryChangeOfSizeIsRefusedBeforeTheCameraIsAsked) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  struct Call {
    const char* name;
    std::function<HRESULT(const Interfaces&)> invoke;
  };
  const Call calls[] = {
      {"AOI_SetImageAOI",
       [](const Interfaces& g) {
         TARN_AOI_RECT r = {80, 60, 160, 120};
         return g.aoi->AOI_SetImageAOI(&r);
       }},
      {"AOI_SetImageAOIRect",
       [](const Interfaces& g) {
         // A RECT holds edges, so the same area as in the record above ends at 80 + 160 = 240 and
         // 60 + 120 = 180.
         RECT r = {80, 60, 240, 180};
         return g.aoi->AOI_SetImageAOIRect(&r);
       }},
      {"AOI_Generic image",
       [](const Interfaces& g) {
         TARN_AOI_RECT r = {80, 60, 160, 120};
         return g.aoi->AOI_Generic(TARN_AOI_SET_IMAGE, &r, sizeof(r));
       }},
      {"AOI_Generic position",
       [](const Interfaces& g) {
         // Moving the area leaves its size alone, yet it is expected to be refused like the rest.
         TARN_AOI_PAIR p = {8, 4};
         return g.aoi->AOI_Generic(TARN_AOI_SET_POSITION, &p, sizeof(p));
       }},
      {"AOI_Generic size",
       [](const Interfaces& g) {
         TARN_AOI_PAIR p = {160, 120};
         return g.aoi->AOI_Generic(TARN_AOI_SET_SIZE, &p, sizeof(p));
       }},
      {"Subsampling_SetMode", [](const Interfaces& g) { return g.resample->Subsampling_SetMode(3); }},
      {"Binning_SetMode", [](const Interfaces& g) { return g.resample->Binning_SetMode(3); }},
      {"SetSensorScaler", [](const Interfaces& g) { return g.scaler->SetSensorScaler(1, 2.0); }},
      {"SetImageSize", [](const Interfaces& g) { return g.scaler->SetImageSize(160, 120); }},
      {"ImageFormat_SetFormat", [](const Interfaces& g) { return g.formats->ImageFormat_SetFormat(14); }},
  };
  struct State {
    const char* name;
    HRESULT (*enter)(IMediaControl*);
  };
  const State states[] = {{"paused", [](IMediaControl* m) { return m->Pause(); }},
                          {"running", [](IMediaControl* m) { return m->Run(); }}};
  // The graph is not stopped between the two states, so the second round goes from paused straight
  // to running.
  for (const State& state : states) {
    // Pause and Run may return S_FALSE while the change of state is still under way, hence
    // SUCCEEDED and not S_OK.
    ASSERT_TRUE(SUCCEEDED(state.enter(media.Get()))) << state.name;
    if (std::string(state.name) == "running") ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
    const SimCameraState before = testing_support::CameraState();
    // Cleared after the graph has changed state, so that calls made on the way there do not count
    // against the refused ones.
    simctl_ClearCallLog();
    for (const Call& call : calls)
      EXPECT_EQ(call.invoke(Geometry()), VFW_E_NOT_STOPPED) << call.name << " while " << state.name;
    EXPECT_TRUE(testing_support::ConfigurationCalls().empty()) << "no AOI or format set while " << state.name;
    // Resampling and scaling have entries of their own in the camera library and are looked up by
    // name, beside the AOI and format calls checked above.
    for (const char* entry : {"tn_SetSubSampling", "tn_SetBinning", "tn_SetSensorScaler"})
      EXPECT_TRUE(testing_support::CallsOf(entry).empty()) << entry << " while " << state.name;
    const SimCameraState after = testing_support::CameraState();
    EXPECT_EQ(Str(after.imageAoi), Str(before.imageAoi)) << state.name;
    EXPECT_EQ(PinFormatSize(source.Get()), "320x240") << state.name;
  }

  // A measurement area is no change of size: it is taken while the stream runs, which goes on.
  TARN_AOI_RECT area = {10, 10, 100, 50};
  EXPECT_EQ(aoi->AOI_SetAutoBrightnessAOI(&area), S_OK);
  EXPECT_EQ(Str(testing_support::CameraState().autoBrightnessAoi), "10,10,100,50");
  // Counted after the area was set, so the three further samples waited for arrive after the
  // change.
  const size_t delivered = recorder.Count();
  ASSERT_TRUE(recorder.WaitFor(delivered + 3)) << "the stream goes on";
  // This covers the samples from before and after the refused calls: 320 * 240 * 4 = 307200 bytes,
  // the unchanged size.
  for (const live_test::Delivered& s : recorder.Samples()) EXPECT_EQ(s.length, 320 * 240 * 4);

  ASSERT_EQ(media->Stop(), S_OK);
  // The arguments are those refused in the loop, which shows that the state of the graph and not
  // the values caused the refusal.
  EXPECT_EQ(scaler->SetImageSize(160, 120), S_OK) << "stopped, the same change goes through";
  EXPECT_EQ(PinFormatSize(source.Get()), "160x120");
}

}  // namespace
}  // namespace geometry_interfaces_test
