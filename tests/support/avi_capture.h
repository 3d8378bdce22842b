// An AVI file written as a capture application writes it: the AVI Mux with the file sink of
// tools/graphkit behind it, fed by the capture pin that ICaptureGraphBuilder2 finds.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <string>

namespace testing_support {

struct AviWriter {
  Microsoft::WRL::ComPtr<IBaseFilter> mux;
  Microsoft::WRL::ComPtr<IBaseFilter> sink;

  // Adds the mux and the sink to the graph, connected, writing to the file.
  void Add(IGraphBuilder* graph, const std::wstring& path);
  // Lets go of both; the sink closes the file once the graph has let go too.
  void Reset();
};

// The capture graph builder renders the source's capture pin into the mux. It finds the pin by its
// category, which it asks the pin's IKsPropertySet for; a failure of either is a test failure.
void RenderCapturePin(IGraphBuilder* graph, IBaseFilter* source, IBaseFilter* mux);

}  // namespace testing_support
