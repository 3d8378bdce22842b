// IMemInputPin for sink pins that take the upstream pin's samples as they come: no allocator or
// requirements of their own, each sample of a batch passed to Receive in turn, which never blocks.
// The pin class supplies IUnknown and Receive.
#pragma once

#include <windows.h>
#include <dshow.h>

#include "tools/graphkit/graph_helpers.h"

namespace graphkit {

class CUpstreamAllocatorInput : public IMemInputPin {
 public:
  STDMETHODIMP GetAllocator(IMemAllocator** allocator) override {
    if (allocator == nullptr) return E_POINTER;
    *allocator = nullptr;
    return VFW_E_NO_ALLOCATOR;
  }
  STDMETHODIMP NotifyAllocator(IMemAllocator*, BOOL) override { return S_OK; }
  STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
  STDMETHODIMP ReceiveMultiple(IMediaSample** samples, long count, long* processed) override {
    return ReceiveEach(this, samples, count, processed);
  }
  STDMETHODIMP ReceiveCanBlock() override { return S_FALSE; }

 protected:
  ~CUpstreamAllocatorInput() = default;
};

}  // namespace graphkit
