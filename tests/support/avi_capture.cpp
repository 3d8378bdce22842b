/*
 * Sets up AVI recording for tests in two steps: Add puts the mux and file sink into the graph,
 * then RenderCapturePin connects a source to that mux. Failures are reported through GoogleTest
 * assertions, which leave only the helper, so the caller carries on.
 */
#include "tests/support/avi_capture.h"

#include <gtest/gtest.h>

#include "tools/graphkit/avi_writer.h"

namespace testing_support {

void AviWriter::Add(IGraphBuilder* graph, const std::wstring& path) {
  ASSERT_EQ(graphkit::AddAviWriter(graph, path.c_str(), mux.ReleaseAndGetAddressOf(), sink.ReleaseAndGetAddressOf()),
            S_OK);
}

void AviWriter::Reset() {
  mux.Reset();
  sink.Reset();
}

void RenderCapturePin(IGraphBuilder* graph, IBaseFilter* source, IBaseFilter* mux) {
  Microsoft::WRL::ComPtr<ICaptureGraphBuilder2> builder;
  ASSERT_EQ(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&builder)), S_OK);
  ASSERT_EQ(builder->SetFiltergraph(graph), S_OK);
  Microsoft::WRL::ComPtr<IKsPropertySet> pinProperties;
  // Looked up separately so a missing property set shows as its own failure; being an EXPECT, it
  // still lets rendering be tried.
  EXPECT_EQ(builder->FindInterface(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, IID_IKsPropertySet,
                                   reinterpret_cast<void**>(pinProperties.GetAddressOf())),
            S_OK);
  ASSERT_EQ(builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, nullptr, mux), S_OK);
}

}  // namespace testing_support
