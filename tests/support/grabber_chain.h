// The consumer end of the tests' graphs: Wine's Sample Grabber, calling a recorder for every
// sample, and the Null Renderer behind it.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <wrl/client.h>

namespace testing_support {

// Creates both filters, gives the grabber the callback and adds both to the graph, unconnected;
// a failure is a test failure.
void AddGrabberAndRenderer(IGraphBuilder* graph, ISampleGrabberCB* callback,
                           Microsoft::WRL::ComPtr<IBaseFilter>* grabber, Microsoft::WRL::ComPtr<IBaseFilter>* renderer,
                           Microsoft::WRL::ComPtr<ISampleGrabber>* sampleGrabber);

}  // namespace testing_support
