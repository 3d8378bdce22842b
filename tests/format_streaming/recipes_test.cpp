// How capture applications use IAMStreamConfig, one recipe a row: list the capabilities and set
// one before connecting, change a GetFormat copy, try subtypes the camera does not make, change
// the format of a connected pin, and try to change it while the graph is paused or running.
#include <string>
#include <vector>

#include "tests/format_streaming/format_graph.h"

namespace format_test {
namespace {

// Both sizes are in the colour camera's list. Going from small RGB32 to large RGB24 raises the
// image from 307200 to 921600 bytes, so buffers of the former format would be too small.
constexpr SIZE kSmall = {320, 240};
constexpr SIZE kLarge = {640, 480};

// Declared ahead because the row type holds a pointer to a member of this class, and the class in
// turn takes the row type as its test parameter.
class RecipeTest;
using Recipe = void (RecipeTest::*)();

struct RecipeRow {
  const char* name;
  Recipe recipe;
};

// The recipes are public because the table at the end of the file takes their addresses from
// outside the class.
class RecipeTest : public FormatGraphTest, public ::testing::WithParamInterface<RecipeRow> {
 public:
  void ListSetAndConnectWithTheBuilder() { ListAndSetBeforeConnecting(true); }
  // Connecting without a type leaves the choice to the pin, which has to come up with the format
  // that was set.
  void ListSetAndConnectDirectWithoutType() { ListAndSetBeforeConnecting(false); }

  // GetFormat, another size and rate in that very type, SetFormat, and ConnectDirect with it.
  void ChangeSizeAndRateOfGetFormat() {
    LoadScenario(kColourCameraScenario);
    CreateFilter();
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_EQ(StreamConfig()->GetFormat(&type), S_OK);
    // The owner frees the type when the recipe ends, including the early return of a failed
    // ASSERT; the raw pointer stays usable until then.
    MediaTypePtr owned(type);
    VIDEOINFOHEADER* header = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
    // 400x300 is not one of the listed sizes; it works because this camera takes any AOI. The
    // image and sample sizes are left stale here, so the values checked after SetFormat, 400 * 300
    // * 4 = 480000, must have been written by it.
    header->bmiHeader.biWidth = 400;
    header->bmiHeader.biHeight = 300;
    // In units of 100 ns: 500000 is 50 ms, or 20 frames a second.
    header->AvgTimePerFrame = 500000;
    ASSERT_EQ(StreamConfig()->SetFormat(type), S_OK);
    EXPECT_EQ(header->bmiHeader.biSizeImage, 400u * 300u * 4u) << "SetFormat wrote the applied type back";
    EXPECT_EQ(type->lSampleSize, 400 * 300 * 4);
    EXPECT_EQ(header->AvgTimePerFrame, 500000) << "the camera runs at 20 fps";
    ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
    ASSERT_EQ(ConnectGrabberChainWith(type), S_OK);
    const CMediaType connected = ConnectionType();
    EXPECT_EQ(ShapeOf(connected).width, 400);
    EXPECT_EQ(std::abs(ShapeOf(connected).height), 300);
    EXPECT_EQ(ShapeOf(connected).frameTime, 500000);
    ExpectCameraMakes(connected);
    ExpectSamplesOfType(StreamSamples(3), connected);
  }

  // From GetFormat copies, subtypes in turn: the camera's are taken, the others refused before
  // anything reaches the camera.
  void WalkSubtypesFromGetFormatCopies() {
    LoadScenario(kColourCameraScenario);
    CreateFilter();
    struct Step {
      const char* name;
      const GUID* subtype;
      DWORD compression;
      WORD bitCount;
      HRESULT expected;
    };
    // The refused subtypes stand between two accepted ones, so they are tried on a pin with a
    // format of its own, and the last step shows that it still takes a new one. RGB32 has to stay
    // last, as the connection after the loop is expected to use it.
    const Step steps[] = {{"RGB24", &MEDIASUBTYPE_RGB24, BI_RGB, 24, S_OK},
                          {"YUY2", &MEDIASUBTYPE_YUY2, MAKEFOURCC('Y', 'U', 'Y', '2'), 16, VFW_E_INVALIDMEDIATYPE},
                          {"MJPG", &MEDIASUBTYPE_MJPG, MAKEFOURCC('M', 'J', 'P', 'G'), 24, VFW_E_INVALIDMEDIATYPE},
                          {"RGB32", &MEDIASUBTYPE_RGB32, BI_RGB, 32, S_OK}};
    for (const Step& step : steps) {
      // Format and camera state are taken anew for each step, because an accepted step changes
      // what a later refusal must leave alone.
      const CMediaType before = CurrentFormat();
      const SimCameraState cameraBefore = CameraState();
      AM_MEDIA_TYPE* type = nullptr;
      ASSERT_EQ(StreamConfig()->GetFormat(&type), S_OK);
      MediaTypePtr owned(type);
      const BITMAPINFOHEADER& bmi = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
      // bmi refers into the block that Reshape rewrites, but the size is copied from it before the
      // call. The height goes in without its sign because Reshape restores it.
      Reshape(type, *step.subtype, step.compression, step.bitCount, {bmi.biWidth, std::abs(bmi.biHeight)});
      // Cleared directly before SetFormat, so that neither the previous step nor the GetFormat
      // above can add to the calls checked below.
      simctl_ClearCallLog();
      EXPECT_EQ(StreamConfig()->SetFormat(type), step.expected) << step.name;
      const CMediaType after = CurrentFormat();
      if (step.expected == S_OK) {
        EXPECT_TRUE(IsEqualGUID(after.subtype, *step.subtype)) << step.name << ": " << Describe(after);
        EXPECT_EQ(ShapeOf(after).bitCount, step.bitCount) << step.name;
        // A SetFormat that merely stored the type would answer S_OK as well; the logged calls show
        // that the camera was really set up.
        EXPECT_NE(CameraSetCalls(), std::vector<std::string>()) << step.name << " configured the camera";
        ExpectCameraMakes(after);
      } else {
        EXPECT_TRUE(after == before) << step.name << ": " << Describe(after);
        EXPECT_EQ(CameraSetCalls(), std::vector<std::string>()) << step.name << " reached the camera";
        ExpectSameCameraConfiguration(cameraBefore);
      }
    }
    ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
    // Without a type given, the pin must offer the format of the last accepted step.
    ASSERT_EQ(ConnectGrabberChainWith(nullptr), S_OK);
    const CMediaType connected = ConnectionType();
    EXPECT_TRUE(IsEqualGUID(connected.subtype, MEDIASUBTYPE_RGB32));
    ExpectSamplesOfType(StreamSamples(3), connected);
  }

  // A connected, stopped pin takes a new format by reconnecting; the next run delivers it. (Not
  // with Wine's AVI Mux: its input lets go of its allocator when disconnected and crashes when it
  // is connected again.)
  void SetFormatOfAConnectedPin() {
    CMediaType former;
    ASSERT_NO_FATAL_FAILURE(StartConnected(kColourCameraScenario, MEDIASUBTYPE_RGB32, kSmall, &former));
    // A run in the former format comes first, so the change is made on a pin that has already
    // streamed and stopped. Its samples stay in the recorder, and the later StreamSamples skips
    // them.
    ExpectSamplesOfType(StreamSamples(2), former);

    CMediaType next = StreamCaps(ListedIndexOfShape(MEDIASUBTYPE_RGB24, kLarge));
    ASSERT_EQ(StreamConfig()->SetFormat(&next), S_OK);
    const CMediaType connected = ConnectionType();
    EXPECT_TRUE(connected == next) << Describe(connected);
    EXPECT_TRUE(CurrentFormat() == next);
    ExpectCameraMakes(next);
    // The peer is asked as well, since both ends of the connection must have moved to the new
    // type.
    AM_MEDIA_TYPE grabberType = {};
    ASSERT_EQ(sampleGrabber->GetConnectedMediaType(&grabberType), S_OK);
    EXPECT_TRUE(MediaTypesEqual(grabberType, next)) << "the grabber is connected with the new type";
    FreeMediaType(grabberType);
    const std::vector<Delivered> samples = StreamSamples(3);
    ExpectSamplesOfType(samples, next);
    // ExpectSamplesOfType accepts longer samples, so the exact length, 921600 bytes, is checked
    // here.
    for (const Delivered& s : samples) EXPECT_EQ(s.length, 640 * 480 * 3);
  }

  void SetFormatWhilePaused() { SetFormatWhileActive(State_Paused); }
  void SetFormatWhileRunning() { SetFormatWhileActive(State_Running); }

 private:
  void ListAndSetBeforeConnecting(bool withTheBuilder) {
    LoadScenario(kColourCameraScenario);
    CreateFilter();
    // Kept for the whole recipe, because the builder variant compares the interface it finds with
    // this pointer.
    ComPtr<IAMStreamConfig> config = StreamConfig();
    int count = 0, size = 0;
    ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
    ASSERT_GT(count, 0);
    ASSERT_EQ(size, 128);
    // GetStreamCaps fills a buffer of the size the pin reports, so that size must match the
    // structure before the loop passes one in.
    ASSERT_EQ(size, static_cast<int>(sizeof(VIDEO_STREAM_CONFIG_CAPS)));
    for (int i = 0; i < count; ++i) {
      AM_MEDIA_TYPE* type = nullptr;
      VIDEO_STREAM_CONFIG_CAPS caps = {};
      // EXPECT is used so that the loop goes on to the remaining indices and the type is still
      // freed below.
      EXPECT_EQ(config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps)), S_OK) << "index " << i;
      EXPECT_NE(type, nullptr) << "index " << i;
      EXPECT_TRUE(IsEqualGUID(caps.guid, FORMAT_VideoInfo)) << "index " << i;
      if (type != nullptr) DeleteMediaType(type);
    }
    CMediaType chosen = StreamCaps(ListedIndexOfShape(MEDIASUBTYPE_RGB24, kSmall));
    ASSERT_TRUE(chosen.IsValid());
    ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
    if (withTheBuilder) {
      ComPtr<IAMStreamConfig> found;
      // The builder is asked for the interface by pin category, as an application does that does
      // not hold the pin. SetFormat then goes through the pointer it returned.
      ASSERT_EQ(
          CaptureGraphBuilder()->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source.Get(),
                                               IID_IAMStreamConfig, reinterpret_cast<void**>(found.GetAddressOf())),
          S_OK);
      EXPECT_EQ(found.Get(), config.Get()) << "the builder finds the pin's IAMStreamConfig";
      ASSERT_EQ(found->SetFormat(&chosen), S_OK);
      ASSERT_NO_FATAL_FAILURE(RenderGrabberChain());
    } else {
      ASSERT_EQ(config->SetFormat(&chosen), S_OK);
      ASSERT_EQ(ConnectGrabberChainWith(nullptr), S_OK);
    }
    const CMediaType connected = ConnectionType();
    // Neither branch passed the chosen type to the connection, so equality here means that the pin
    // kept to the set format.
    EXPECT_TRUE(connected == chosen) << Describe(connected);
    ExpectCameraMakes(connected);
    ExpectSamplesOfType(StreamSamples(3), connected);
  }

  // Paused or running, SetFormat is refused and changes nothing: the connection, GetFormat, the
  // camera, and the frames that go on arriving.
  void SetFormatWhileActive(FILTER_STATE state) {
    CMediaType former;
    ASSERT_NO_FATAL_FAILURE(StartConnected(kColourCameraScenario, MEDIASUBTYPE_RGB32, kSmall, &former));
    // Pause may answer S_FALSE while the graph is still changing state, so any success code is
    // accepted.
    ASSERT_TRUE(SUCCEEDED(state == State_Paused ? media->Pause() : media->Run()));
    // Two samples make sure that SetFormat meets a stream already under way. A paused graph is not
    // waited for, as nothing may have been recorded yet.
    if (state == State_Running) ASSERT_TRUE(recorder.WaitFor(2));
    CMediaType next = StreamCaps(ListedIndexOfShape(MEDIASUBTYPE_RGB24, kLarge));
    const SimCameraState cameraBefore = CameraState();
    // StartConnected and the start of the graph set up the camera too, so their calls are cleared
    // away before the attempt.
    simctl_ClearCallLog();
    EXPECT_EQ(StreamConfig()->SetFormat(&next), VFW_E_NOT_STOPPED);
    EXPECT_EQ(CameraSetCalls(), std::vector<std::string>());
    ExpectSameCameraConfiguration(cameraBefore);
    EXPECT_TRUE(ConnectionType() == former) << Describe(ConnectionType());
    EXPECT_TRUE(CurrentFormat() == former);
    // Counted after the refusal, so that the samples judged are those that followed it: with 4
    // recorded the wait is for 7, and the check starts at index 4.
    const size_t before = recorder.Count();
    // A paused graph has to be run now, or the samples waited for would not come.
    if (state == State_Paused) ASSERT_TRUE(SUCCEEDED(media->Run()));
    ASSERT_TRUE(recorder.WaitFor(before + 3));
    ASSERT_EQ(media->Stop(), S_OK);
    const std::vector<Delivered> all = recorder.Samples();
    ExpectSamplesOfType(std::vector<Delivered>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), former);
  }
};

// The parentheses are needed because a call binds tighter than ->*. A failed ASSERT returns from
// the recipe, and as nothing follows here, that ends the test.
TEST_P(RecipeTest, Works) { (this->*GetParam().recipe)(); }

INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeTest,
    ::testing::Values(RecipeRow{"ListSetAndConnectWithTheBuilder", &RecipeTest::ListSetAndConnectWithTheBuilder},
                      RecipeRow{"ListSetAndConnectDirectWithoutType", &RecipeTest::ListSetAndConnectDirectWithoutType},
                      RecipeRow{"ChangeSizeAndRateOfGetFormat", &RecipeTest::ChangeSizeAndRateOfGetFormat},
                      RecipeRow{"WalkSubtypesFromGetFormatCopies", &RecipeTest::WalkSubtypesFromGetFormatCopies},
                      RecipeRow{"SetFormatOfAConnectedPin", &RecipeTest::SetFormatOfAConnectedPin},
                      RecipeRow{"SetFormatWhilePaused", &RecipeTest::SetFormatWhilePaused},
                      RecipeRow{"SetFormatWhileRunning", &RecipeTest::SetFormatWhileRunning}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace format_test
