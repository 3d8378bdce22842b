// Graphs around slot 1's capture filter, created through the module as a capture application
// creates it: the filter, Wine's Sample Grabber with a recording callback and the Null Renderer.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <qedit.h>

#include <string>
#include <vector>

#include "dshow/media_type.h"
#include "tests/support/capture_module.h"
#include "tests/support/sample_recorder.h"

namespace live_test {

// A small camera: one image format of 320 x 240, free-running and software-triggered, at 25 fps.
extern const char kSmallCameraScenario[];

// What a sample carries of the camera: its frame stamp, the bytes after it, and how far the camera
// was when the sample arrived.
struct FrameContent {
  bool stamped = false;
  unsigned long long frameNumber = 0;
  unsigned long long simFramesAtArrival = 0;
  // FNV-1a over every byte after the frame stamp, and the first pixel after it.
  unsigned int contentHash = 0;
  unsigned char pixelAfterStamp[4] = {};
  void Read(const BYTE* data, long length);
};
using DeliveryRecorder = testing_support::SampleRecorder<FrameContent>;
using Delivered = DeliveryRecorder::Sample;

// A fresh simulator, slot 1's filter in a new graph. TearDown stops every filter, lets go of the
// graph and checks that the module holds no object and no camera stays open.
class LiveGraphTest : public testing_support::CaptureFilterTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the filter (the camera configured first with ConfigureSmallCamera when asked).
  void CreateFilter();
  // The small camera, producing in the given colour mode (one frame per trigger with a trigger mode).
  void UseSmallCamera(int colorMode, int triggerMode = 0);
  // Waits until the streaming thread has started live video, which it does after Run returned.
  void WaitForLiveVideo();
  // One triggered frame, taken note of by the pin's frame-event thread before it returns.
  void TriggerFrame();
  // Runs the graph of a triggered camera for `frames` frames, each delivered before the next is
  // triggered, so that every frame reaches downstream, then stops the source before the graph:
  // the graph pauses downstream filters first, and Wine's AVI Mux crashes on a sample that
  // reaches it paused. Expects no drop; the delivered count, read before the graph's stop (whose
  // pause starts a new activation).
  long RunTriggeredFrames(long frames);
  // Runs the graph of a triggered camera, lets the first sample through and holds the second in
  // delivery: the streaming thread waits in Deliver until the recorder's stall is lifted.
  void RunAndStallTheSecondSample();
  // source -> Sample Grabber -> Null Renderer, with the source's format chosen from `position` of
  // its list through IAMStreamConfig.
  void ConnectGrabberChain(int position = 0);
  void ReleaseGraph();

  ComPtr<IPin> SourcePin();
  // The pin's list of formats, as IAMStreamConfig::GetStreamCaps hands them out.
  std::vector<CMediaType> ListedTypes();
  // Index of the first listed type of the subtype, -1 if none.
  int ListedIndexOf(const GUID& subtype);
  // Chooses the listed type at `position` with IAMStreamConfig::SetFormat; the format the pin
  // then offers (GetFormat), or an empty type after a failure.
  CMediaType SetListedFormat(int position);
  // IAMStreamConfig::GetFormat.
  CMediaType CurrentFormat();
  // The dropped-frame count the pin keeps for the filter.
  LONG DroppedFrames();

  ComPtr<IGraphBuilder> graph;
  ComPtr<IMediaControl> media;
  ComPtr<IBaseFilter> source;
  ComPtr<IBaseFilter> grabber;
  ComPtr<IBaseFilter> renderer;
  ComPtr<ISampleGrabber> sampleGrabber;
  DeliveryRecorder recorder;
};

}  // namespace live_test
