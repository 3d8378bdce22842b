/*
 * Hooks COM's process-wide malloc spy to follow task memory. A block joins the list in PostAlloc
 * and leaves it in PreFree, so the list's size is what callers still hold; a reallocation swaps
 * the old address for the new one. One lock guards the list and the failure countdown, since
 * allocations can come from several threads.
 */
#include "tests/mediatypes/mediatypes_fixture.h"

#include <objbase.h>

#include <algorithm>

namespace mediatypes_test {

TaskAllocationSpy::TaskAllocationSpy() { m_installed = SUCCEEDED(CoRegisterMallocSpy(this)); }

TaskAllocationSpy::~TaskAllocationSpy() {
  if (m_installed) CoRevokeMallocSpy();
}

size_t TaskAllocationSpy::Outstanding() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_blocks.size();
}

STDMETHODIMP TaskAllocationSpy::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMallocSpy)) {
    *object = static_cast<IMallocSpy*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

void TaskAllocationSpy::FailAllocation(int skip) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_allocationsBeforeFailure = skip;
}

// A zero size makes the allocator fail the request without allocating.
STDMETHODIMP_(SIZE_T) TaskAllocationSpy::PreAlloc(SIZE_T size) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_allocationsBeforeFailure < 0) return size;
  // With a skip of 1 the first request sees 1 and passes, the second sees 0 and fails, and the
  // counter rests at -1, which lets later requests through.
  return m_allocationsBeforeFailure-- == 0 ? 0 : size;
}

STDMETHODIMP_(void*) TaskAllocationSpy::PostAlloc(void* actual) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (actual != nullptr) m_blocks.push_back(actual);
  return actual;
}

STDMETHODIMP_(void*) TaskAllocationSpy::PreFree(void* request, BOOL spyed) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto found = std::find(m_blocks.begin(), m_blocks.end(), request);
  // A block allocated before the spy was installed is not in the list and is passed over.
  if (found != m_blocks.end()) m_blocks.erase(found);
  return request;
}

STDMETHODIMP_(SIZE_T) TaskAllocationSpy::PreRealloc(void* request, SIZE_T size, void** actual, BOOL spyed) {
  std::lock_guard<std::mutex> guard(m_lock);
  // PostRealloc is not given the old address, so it is kept here.
  m_reallocating = request;
  *actual = request;
  return size;
}

STDMETHODIMP_(void*) TaskAllocationSpy::PostRealloc(void* actual, BOOL spyed) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto found = std::find(m_blocks.begin(), m_blocks.end(), m_reallocating);
  if (found != m_blocks.end()) m_blocks.erase(found);
  if (actual != nullptr) m_blocks.push_back(actual);
  return actual;
}

}  // namespace mediatypes_test
