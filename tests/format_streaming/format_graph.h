// Choosing a format through the pin's IAMStreamConfig and streaming it through real graphs: slot
// 1's filter on a small simulated camera, Wine's Sample Grabber and Null Renderer, the capture
// graph builder and the AVI Mux.
#pragma once

#include <string>
#include <vector>

#include "tests/support/live_graph.h"
#include "tests/support/avi_capture.h"

namespace format_test {

using testing_support::CameraState;

using live_test::Delivered;

// Cameras small and fast enough that a test can stream every format they offer.
// A colour camera that takes any AOI, with three image formats: 640x480, 320x240 and 160x120.
extern const char kColourCameraScenario[];
// A monochrome camera whose size changes only through its two image formats, 640x480 and 320x240.
extern const char kMonoCameraScenario[];
// The frame rate both cameras start at.
constexpr double kCameraRate = 50.0;

// The parts of a video type the tests compare.
struct VideoShape {
  GUID subtype;
  LONG width;
  LONG height;  // as the format block carries it
  WORD bitCount;
  DWORD imageSize;
  REFERENCE_TIME frameTime;
};
VideoShape ShapeOf(const AM_MEDIA_TYPE& type);
std::string Describe(const AM_MEDIA_TYPE& type);

// The colour mode a subtype's frames are made in (RGB8 in the grey mode).
int ColorModeOf(const GUID& subtype);

// Makes a type (a GetFormat copy, say) into another subtype and size as an application does:
// subtype, compression, depth, size, and the image and sample sizes that follow.
void Reshape(AM_MEDIA_TYPE* type, const GUID& subtype, DWORD compression, WORD bitCount, SIZE size);

// The lines of the simulator's call log that change the camera's format: colour mode, AOI and
// measurement areas, image format, frame rate and exposure set (their queries left out).
std::vector<std::string> CameraSetCalls();
// Whether the call log holds a call of the entry point with this first argument after the camera
// handle that failed.
bool CameraRefused(const std::string& entryPoint, const std::string& firstArgument);

class FormatGraphTest : public live_test::LiveGraphTest {
 protected:
  // Lets go of the graph and then checks that nothing the test did broke the camera library's
  // rules of live capture (the simulator's protocol violations).
  void TearDown() override;

  ComPtr<IAMStreamConfig> StreamConfig();
  // IAMStreamConfig::GetStreamCaps(index) as a type; its capabilities into *caps when asked.
  CMediaType StreamCaps(int index, VIDEO_STREAM_CONFIG_CAPS* caps = nullptr);
  int CapabilityCount();
  // Index of the listed type of the subtype and size, -1 if none.
  int ListedIndexOfShape(const GUID& subtype, SIZE size);
  // The types EnumMediaTypes offers.
  std::vector<CMediaType> OfferedTypes();
  // The type the source pin is connected with; an empty type while unconnected.
  CMediaType ConnectionType();

  // The Sample Grabber with the recorder and the Null Renderer, added to the graph unconnected.
  void AddGrabberChain();
  // source -> grabber with `type` (null: the pin's choice), grabber -> renderer.
  HRESULT ConnectGrabberChainWith(const AM_MEDIA_TYPE* type);
  // A filter on the camera of the scenario, set to the listed format of the subtype and size and
  // connected with it to the grabber chain; that format into *format.
  void StartConnected(const char* scenario, const GUID& subtype, SIZE size, CMediaType* format);
  // The capture graph builder renders the capture pin through the grabber into the renderer.
  void RenderGrabberChain();
  ComPtr<ICaptureGraphBuilder2> CaptureGraphBuilder();

  // Runs the graph until `count` more samples arrived and stops it; the samples of this run.
  std::vector<Delivered> StreamSamples(size_t count);
  // Every sample carries a whole image of the type (at least biSizeImage bytes) with a valid frame
  // stamp of a frame the camera had completed, the frames in order, the sample times a frame
  // period apart.
  void ExpectSamplesOfType(const std::vector<Delivered>& samples, const AM_MEDIA_TYPE& type);
  // The camera is configured for the type: its colour mode, image size and frame rate.
  void ExpectCameraMakes(const AM_MEDIA_TYPE& type);
  // What a format configures is as it was: colour mode, image AOI, rate, exposure and the
  // measurement areas.
  void ExpectSameCameraConfiguration(const SimCameraState& before);

  // The AVI Mux writing into the file, added to the graph, its input connected to the source with
  // `type`.
  void ConnectAviWriter(const std::wstring& path, const AM_MEDIA_TYPE* type);
  // Runs until the source delivered `frames` samples, stops the source before the graph (Wine's
  // AVI Mux crashes on a sample that reaches it paused), writes the delivered count beside the
  // file for the check that reads it back and lets go of the graph, which closes the file.
  void CaptureIntoAvi(const std::wstring& path, long frames);

  testing_support::AviWriter writer;
};

}  // namespace format_test
