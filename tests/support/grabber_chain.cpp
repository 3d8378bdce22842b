/*
 * Creates both filters, sets the callback and adds them to the graph, in that order. Each step
 * asserts and a failure returns early, perhaps with some outputs filled, so a caller has to check
 * for a fatal failure before using them.
 */
#include "tests/support/grabber_chain.h"

#include <gtest/gtest.h>

#include "tests/support/filter_class_ids.h"

namespace testing_support {

void AddGrabberAndRenderer(IGraphBuilder* graph, ISampleGrabberCB* callback,
                           Microsoft::WRL::ComPtr<IBaseFilter>* grabber, Microsoft::WRL::ComPtr<IBaseFilter>* renderer,
                           Microsoft::WRL::ComPtr<ISampleGrabber>* sampleGrabber) {
  ASSERT_EQ(CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(grabber->ReleaseAndGetAddressOf())),
            S_OK);
  ASSERT_EQ(CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(renderer->ReleaseAndGetAddressOf())),
            S_OK);
  ASSERT_EQ(grabber->As(sampleGrabber), S_OK);
  // 0 selects SampleCB, which receives the media sample itself; 1 would select BufferCB.
  ASSERT_EQ((*sampleGrabber)->SetCallback(callback, 0), S_OK);
  ASSERT_EQ(graph->AddFilter(grabber->Get(), L"Grabber"), S_OK);
  ASSERT_EQ(graph->AddFilter(renderer->Get(), L"Null"), S_OK);
}

}  // namespace testing_support
