/*
 * Provides the shared steps of the format tests: camera scenarios, helpers that reduce a media
 * type to comparable values or read the simulator's call log, and a fixture that connects, runs
 * and checks a graph. A typical test takes a type from the pin's list, lets SetFormat write the
 * applied type back into it, connects with it, and compares camera state and samples with the
 * connection's type. The steps share the fixture's graph, filters and recorder, so the grabber
 * chain has to be added before it is connected and connected before it is streamed. A failed
 * ASSERT leaves just the helper it stands in, so a caller that must not go on wraps the call in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/format_streaming/format_graph.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "diag/guid_names.h"
#include "pin/color_formats.h"
#include "tests/support/grabber_chain.h"
#include "tests/support/pin_types.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace format_test {

// The three sizes are repeated in the Colour listing of every_format_test.cpp and in the rows of
// other tests, so they have to change together.
const char kColourCameraScenario[] =
    "[camera]\n"
    "camera_id = 1\n"
    "max_width = 640\n"
    "max_height = 480\n"
    "image_formats = 1:640x480:0x13,14:320x240:0x13,16:160x120:0x13\n"
    "frame_rate = 50\n";

// Sensor id 523 names the sensor type whose list the image formats make although it takes no
// arbitrary AOI.
const char kMonoCameraScenario[] =
    "[camera]\n"
    "camera_id = 1\n"
    "color = mono\n"
    "sensor_id = 523\n"
    "max_width = 640\n"
    "max_height = 480\n"
    "image_formats = 1:640x480:0x13,14:320x240:0x13\n"
    "frame_rate = 50\n";

// The format block is read after its kind, pointer and length are checked. Any other type, an
// empty one included, keeps its subtype and gets zeros elsewhere, so a comparison fails instead of
// reading past the block.
VideoShape ShapeOf(const AM_MEDIA_TYPE& type) {
  VideoShape shape = {type.subtype, 0, 0, 0, 0, 0};
  if (!IsEqualGUID(type.formattype, FORMAT_VideoInfo) || type.pbFormat == nullptr ||
      type.cbFormat < sizeof(VIDEOINFOHEADER))
    return shape;
  const VIDEOINFOHEADER& header = *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  shape.width = header.bmiHeader.biWidth;
  shape.height = header.bmiHeader.biHeight;
  shape.bitCount = header.bmiHeader.biBitCount;
  shape.imageSize = header.bmiHeader.biSizeImage;
  shape.frameTime = header.AvgTimePerFrame;
  return shape;
}

// A type whose format block ShapeOf does not read prints as 0x0 with 0 bit.
std::string Describe(const AM_MEDIA_TYPE& type) {
  const VideoShape shape = ShapeOf(type);
  std::ostringstream text;
  text << diag::GuidName(type.subtype).c_str() << " " << shape.width << "x" << shape.height << " " << shape.bitCount
       << " bit, frame time " << shape.frameTime;
  return text.str();
}

// The mapping is asked of CColorFormats instead of being repeated here, so the tests' expectations
// change with that class.
int ColorModeOf(const GUID& subtype) { return CColorFormats::_SubtypeToColorMode(subtype, CColorFormats::kRgb8Grey); }

// The type must already own a VIDEOINFOHEADER, as this is not checked, and size.cy must be
// positive. The frame time stays as it was.
void Reshape(AM_MEDIA_TYPE* type, const GUID& subtype, DWORD compression, WORD bitCount, SIZE size) {
  type->subtype = subtype;
  BITMAPINFOHEADER& bmi = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
  bmi.biCompression = compression;
  bmi.biBitCount = bitCount;
  bmi.biWidth = size.cx;
  // The sign of the old height is kept, so a top-down type stays top-down.
  bmi.biHeight = bmi.biHeight < 0 ? -size.cy : size.cy;
  // Rows are counted without padding, which matches a DIB when a row is a multiple of four bytes:
  // 640 pixels of 24 bits make 1920 bytes, and 480 rows 921600.
  bmi.biSizeImage = static_cast<DWORD>(size.cx * size.cy * bitCount / 8);
  type->lSampleSize = bmi.biSizeImage;
}

namespace {

// The arguments of a call log line "tn_Name(handle, first, ...) -> status".
std::vector<std::string> ArgumentsOf(const std::string& line) {
  // The handle is element 0 and the first argument element 1: "tn_Name(1, 3, 8) -> 0" gives "1",
  // "3", "8". A line without parentheses gives an empty list, so callers check the size before
  // they index.
  std::vector<std::string> arguments;
  const size_t open = line.find('(');
  const size_t close = line.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return arguments;
  std::stringstream list(line.substr(open + 1, close - open - 1));
  std::string argument;
  while (std::getline(list, argument, ',')) arguments.push_back(argument.substr(argument.find_first_not_of(' ')));
  return arguments;
}

// Searching backwards from position 0 can match at the start of the line only. Callers include the
// opening parenthesis in the prefix, so a longer function name does not match.
bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// Sets and queries share entry points, so the first argument after the handle decides. It is
// compared as the text the log holds, except for the colour mode, where values from 0x8000 up are
// taken as queries.
bool IsCameraSetCall(const std::string& line) {
  const std::vector<std::string> arguments = ArgumentsOf(line);
  if (arguments.size() < 2) return false;
  const std::string& first = arguments[1];
  if (StartsWith(line, "tn_SetColorMode(")) return std::strtod(first.c_str(), nullptr) < 0x8000;
  if (StartsWith(line, "tn_SetFrameRate(") || StartsWith(line, "tn_SetExposureTime("))
    return first != "32768" && first != "32769";
  if (StartsWith(line, "tn_AOI("))
    return first == "1" || first == "3" || first == "5" || first == "48" || first == "50";
  if (StartsWith(line, "tn_ImageFormat(")) return first == "3";
  return false;
}

}  // namespace

// A call counts as refused when the text from its last arrow on is anything but " -> 0"; a line
// without an arrow is passed over. firstArgument has to be spelled as the log spells it.
bool CameraRefused(const std::string& entryPoint, const std::string& firstArgument) {
  for (const std::string& line : testing_support::CallsOf(entryPoint)) {
    const std::vector<std::string> arguments = ArgumentsOf(line);
    const size_t result = line.rfind(" -> ");
    if (arguments.size() >= 2 && arguments[1] == firstArgument && result != std::string::npos &&
        line.compare(result, std::string::npos, " -> 0") != 0)
      return true;
  }
  return false;
}

// Covers the log since it was last cleared, in call order, so a test clears it right before the
// step it wants to judge.
std::vector<std::string> CameraSetCalls() {
  std::vector<std::string> calls;
  for (const std::string& line : testing_support::CallLog())
    if (IsCameraSetCall(line)) calls.push_back(line);
  return calls;
}

void FormatGraphTest::TearDown() {
  // The graph goes first so that calls made while it is taken down are among those checked.
  ReleaseGraph();
  char lastViolation[256] = {};
  EXPECT_EQ(simctl_GetProtocolViolations(0, lastViolation, sizeof(lastViolation)), 0) << lastViolation;
  LiveGraphTest::TearDown();
}

ComPtr<IAMStreamConfig> FormatGraphTest::StreamConfig() {
  ComPtr<IAMStreamConfig> config;
  SourcePin().As(&config);
  return config;
}

CMediaType FormatGraphTest::StreamCaps(int index, VIDEO_STREAM_CONFIG_CAPS* caps) {
  // GetStreamCaps needs a buffer even when the caller wants no capabilities. The caller's *caps is
  // written on success only.
  VIDEO_STREAM_CONFIG_CAPS filled = {};
  AM_MEDIA_TYPE* type = nullptr;
  ComPtr<IAMStreamConfig> config = StreamConfig();
  // The test is for S_OK and not for SUCCEEDED because an index past the end answers S_FALSE, a
  // success code. That index, or the -1 of ListedIndexOfShape, ends in an empty type, which
  // callers detect with IsValid().
  if (!config || config->GetStreamCaps(index, &type, reinterpret_cast<BYTE*>(&filled)) != S_OK || type == nullptr)
    return CMediaType();
  CMediaType copy(*type);
  // The copy has its own format block, so the structure and block that GetStreamCaps allocated can
  // be freed here.
  DeleteMediaType(type);
  if (caps != nullptr) *caps = filled;
  return copy;
}

// Failure is -1, which keeps it apart from a pin that lists nothing.
int FormatGraphTest::CapabilityCount() {
  int count = -1, size = 0;
  ComPtr<IAMStreamConfig> config = StreamConfig();
  if (!config || config->GetNumberOfCapabilities(&count, &size) != S_OK) return -1;
  return count;
}

// The first match wins and height is compared without its sign. The position in ListedTypes() is
// used as the index for StreamCaps.
int FormatGraphTest::ListedIndexOfShape(const GUID& subtype, SIZE size) {
  const std::vector<CMediaType> types = ListedTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    const VideoShape shape = ShapeOf(types[i]);
    if (IsEqualGUID(shape.subtype, subtype) && shape.width == size.cx && std::abs(shape.height) == size.cy)
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<CMediaType> FormatGraphTest::OfferedTypes() { return testing_support::EnumeratedTypes(SourcePin().Get()); }

CMediaType FormatGraphTest::ConnectionType() {
  AM_MEDIA_TYPE type = {};
  if (SourcePin()->ConnectionMediaType(&type) != S_OK) return CMediaType();
  CMediaType copy(type);
  // The structure is on the stack, so just its format block is freed; DeleteMediaType would try to
  // free the structure too.
  FreeMediaType(type);
  return copy;
}

void FormatGraphTest::AddGrabberChain() {
  ASSERT_NO_FATAL_FAILURE(
      testing_support::AddGrabberAndRenderer(graph.Get(), &recorder, &grabber, &renderer, &sampleGrabber));
}

HRESULT FormatGraphTest::ConnectGrabberChainWith(const AM_MEDIA_TYPE* type) {
  ComPtr<IPin> grabberIn, grabberOut, rendererIn;
  graphkit::FindPin(grabber.Get(), PINDIR_INPUT, grabberIn.GetAddressOf());
  graphkit::FindPin(grabber.Get(), PINDIR_OUTPUT, grabberOut.GetAddressOf());
  graphkit::FindPin(renderer.Get(), PINDIR_INPUT, rendererIn.GetAddressOf());
  // The source side is connected first, because the grabber passes the type of its input on to its
  // output. The second connection therefore needs no type.
  HRESULT hr = graph->ConnectDirect(SourcePin().Get(), grabberIn.Get(), type);
  if (FAILED(hr)) return hr;
  return graph->ConnectDirect(grabberOut.Get(), rendererIn.Get(), nullptr);
}

void FormatGraphTest::StartConnected(const char* scenario, const GUID& subtype, SIZE size, CMediaType* format) {
  LoadScenario(scenario);
  CreateFilter();
  *format = StreamCaps(ListedIndexOfShape(subtype, size));
  // A shape that is not listed arrives here as an empty type, by way of index -1.
  ASSERT_TRUE(format->IsValid()) << "the format is listed";
  // SetFormat writes the applied type into *format, so the connection below and the caller both
  // use that version.
  ASSERT_EQ(StreamConfig()->SetFormat(format), S_OK);
  ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
  ASSERT_EQ(ConnectGrabberChainWith(format), S_OK);
}

// The builder is tied to the test's own graph, since without SetFiltergraph it would work on one
// it creates itself. The result is null if either step fails.
ComPtr<ICaptureGraphBuilder2> FormatGraphTest::CaptureGraphBuilder() {
  ComPtr<ICaptureGraphBuilder2> builder;
  if (FAILED(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&builder))) ||
      FAILED(builder->SetFiltergraph(graph.Get())))
    builder.Reset();
  return builder;
}

void FormatGraphTest::RenderGrabberChain() {
  ComPtr<ICaptureGraphBuilder2> builder = CaptureGraphBuilder();
  ASSERT_TRUE(builder);
  // Only a plain S_OK will do, as RenderStream also has success codes that report a different
  // outcome.
  ASSERT_EQ(builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source.Get(), grabber.Get(), renderer.Get()),
            S_OK);
}

std::vector<Delivered> FormatGraphTest::StreamSamples(size_t count) {
  // The recorder keeps the samples of earlier runs. With 2 already there and a count of 3, the
  // wait is for 5 and the result starts at index 2; it can hold more than 3, as samples go on
  // arriving until the stop.
  const size_t before = recorder.Count();
  const HRESULT run = media->Run();
  const bool arrived = SUCCEEDED(run) && recorder.WaitFor(before + count);
  // Stop comes before the expectations and whatever Run answered, so a failed run does not leave
  // the graph active.
  const HRESULT stopped = media->Stop();
  EXPECT_TRUE(SUCCEEDED(run)) << "Run: " << std::hex << run;
  EXPECT_TRUE(arrived) << count << " samples arrived";
  EXPECT_EQ(stopped, S_OK);
  std::vector<Delivered> all = recorder.Samples();
  return std::vector<Delivered>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

void FormatGraphTest::ExpectSamplesOfType(const std::vector<Delivered>& samples, const AM_MEDIA_TYPE& type) {
  // With no samples the loop would check nothing and the test would pass.
  ASSERT_FALSE(samples.empty());
  const VideoShape shape = ShapeOf(type);
  unsigned long long previousFrame = 0;
  // Starting at -1 lets the first sample begin at time 0, while each later one must start strictly
  // after its predecessor. Frame numbers may repeat but not go back.
  REFERENCE_TIME previousStart = -1;
  for (size_t i = 0; i < samples.size(); ++i) {
    const Delivered& s = samples[i];
    EXPECT_GE(s.length, static_cast<long>(shape.imageSize)) << "sample " << i << " of " << Describe(type);
    ASSERT_TRUE(s.stamped) << "sample " << i << " of " << Describe(type);
    EXPECT_GE(s.frameNumber, previousFrame) << "sample " << i;
    EXPECT_LE(s.frameNumber, s.simFramesAtArrival) << "sample " << i;
    previousFrame = s.frameNumber;
    EXPECT_EQ(s.timeResult, S_OK) << "sample " << i;
    EXPECT_GT(s.start, previousStart) << "sample " << i;
    // The tolerance is one unit of 100 ns: at a frame time of 200000 a sample may last 199999 to
    // 200001.
    EXPECT_LE(std::llabs(s.stop - s.start - shape.frameTime), 1) << "sample " << i << " lasts a frame period";
    previousStart = s.start;
  }
}

void FormatGraphTest::ExpectCameraMakes(const AM_MEDIA_TYPE& type) {
  const SimCameraState state = CameraState();
  const VideoShape shape = ShapeOf(type);
  EXPECT_EQ(state.colorMode, ColorModeOf(type.subtype)) << Describe(type);
  EXPECT_EQ(state.imageAoi.width, shape.width) << Describe(type);
  EXPECT_EQ(state.imageAoi.height, std::abs(shape.height)) << Describe(type);
  // A type that ShapeOf could not read has frame time 0, and the division below must not see it.
  ASSERT_GT(shape.frameTime, 0);
  // Frame times count 100 ns units, so 200000 means 1e7 / 200000 = 50 frames a second, and the
  // camera may differ by 0.1 percent, here 0.05.
  EXPECT_NEAR(state.frameRate, 1e7 / static_cast<double>(shape.frameTime), 1e-3 * state.frameRate) << Describe(type);
}

void FormatGraphTest::ExpectSameCameraConfiguration(const SimCameraState& before) {
  const SimCameraState now = CameraState();
  auto sameRect = [](const SimRect& a, const SimRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  EXPECT_EQ(now.colorMode, before.colorMode);
  EXPECT_TRUE(sameRect(now.imageAoi, before.imageAoi))
      << now.imageAoi.x << "," << now.imageAoi.y << " " << now.imageAoi.width << "x" << now.imageAoi.height;
  // Rate and exposure are compared exactly, because a camera that was left alone has no rounding
  // to allow for.
  EXPECT_EQ(now.frameRate, before.frameRate);
  EXPECT_EQ(now.exposureMs, before.exposureMs);
  EXPECT_TRUE(sameRect(now.autoBrightnessAoi, before.autoBrightnessAoi));
  EXPECT_TRUE(sameRect(now.autoWbAoi, before.autoWbAoi));
}

void FormatGraphTest::ConnectAviWriter(const std::wstring& path, const AM_MEDIA_TYPE* type) {
  // The writer is a member so that it outlives this call; CaptureIntoAvi lets go of it and needs
  // the same path.
  ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), path));
  ComPtr<IPin> muxIn;
  graphkit::FindPin(writer.mux.Get(), PINDIR_INPUT, muxIn.GetAddressOf());
  ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), muxIn.Get(), type), S_OK);
}

void FormatGraphTest::CaptureIntoAvi(const std::wstring& path, long frames) {
  ComPtr<IAMDroppedFrames> counts;
  ASSERT_EQ(source.As(&counts), S_OK);
  long delivered = -1;
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    return counts->GetNumNotDropped(&delivered) == S_OK && delivered >= frames;
  })) << frames
      << " frames delivered";
  ASSERT_EQ(source->Stop(), S_OK);
  // The count is read again once the source has stopped, since more samples may have followed the
  // one that ended the wait: a wait for 12 can end with 13 in the file.
  ASSERT_EQ(counts->GetNumNotDropped(&delivered), S_OK);
  ASSERT_EQ(media->Stop(), S_OK);
  // The path is narrowed character by character, which suits ASCII paths only. The count for
  // format_rgb24.avi goes into format_rgb24.avi.frames.
  std::ofstream(std::string(path.begin(), path.end()) + ".frames") << delivered << "\n";
  // The writer holds its own reference to the mux, so releasing the graph alone would not let go
  // of that filter.
  writer.Reset();
  ReleaseGraph();
}

}  // namespace format_test
