/*
 * Opens a device, picks its filter or its output pin, asks that object for its property pages and
 * shows them in the system's modal frame. PropertiesCommand does the COM calls on its own thread
 * and leaves the window to ShowFrame, which blocks until the frame is closed.
 */
#include "tools/tarncap/properties_command.h"

#include <olectl.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>
#include <thread>

#include "tools/graphkit/graph_helpers.h"
#include "tools/tarncap/device_choice.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/text.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {
namespace {

// The frame is a window of its own thread's apartment, as on a host's user-interface thread; the
// filter's classes take calls from any apartment.
HRESULT ShowFrame(IUnknown* object, const CAUUID& pages, const std::wstring& caption) {
  HRESULT hr = E_FAIL;
  // The lambda captures by reference, which holds only because the join below keeps the arguments
  // and hr alive until the thread ends.
  std::thread frame([&] {
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(init)) {
      // Returns without CoUninitialize, which may only balance an initialization that succeeded.
      hr = init;
      return;
    }
    IUnknown* objects[] = {object};
    hr =
        OleCreatePropertyFrame(nullptr, 40, 40, caption.c_str(), 1, objects, pages.cElems, pages.pElems, 0, 0, nullptr);
    CoUninitialize();
  });
  frame.join();
  return hr;
}

}  // namespace

int PropertiesCommand(const std::string& selector, bool pin) {
  OpenedDevice opened;
  const int code = OpenNamedDevice(selector, &opened);
  if (code != kExitOk) return code;
  // Page lookup and frame work on plain IUnknown, so filter and pin share the rest of the path.
  ComPtr<IUnknown> object = opened.filter;
  if (pin) {
    ComPtr<IPin> output;
    const HRESULT found = graphkit::FindPin(opened.filter.Get(), PINDIR_OUTPUT, output.GetAddressOf());
    if (FAILED(found)) {
      std::fprintf(stderr, "tarncap: the device has no output pin: %s\n", DescribeHresult(found).c_str());
      return kExitNoDevice;
    }
    object = output;
  }
  ComPtr<ISpecifyPropertyPages> specify;
  CAUUID pages = {};
  HRESULT hr = object.As(&specify);
  if (SUCCEEDED(hr)) hr = specify->GetPages(&pages);
  if (FAILED(hr)) {
    std::fprintf(stderr, "tarncap: the %s offers no property pages: %s\n", pin ? "pin" : "filter",
                 DescribeHresult(hr).c_str());
    return kExitNoDevice;
  }
  const std::string name = DescribeDevice(*opened.device);
  // An empty page list is an answer and not a failure, so it is reported on stdout with a success
  // code.
  if (pages.cElems == 0) {
    std::printf("%s: the %s has no property pages\n", name.c_str(), pin ? "pin" : "filter");
    return kExitOk;
  }
  hr = ShowFrame(object.Get(), pages, Wide(name));
  // GetPages leaves the array to the caller. It is freed after the frame has used it and before hr
  // is judged, so both outcomes release it.
  CoTaskMemFree(pages.pElems);
  if (FAILED(hr)) {
    std::fprintf(stderr, "tarncap: the property frame failed: %s\n", DescribeHresult(hr).c_str());
    return kExitCaptureFailed;
  }
  return kExitOk;
}

}  // namespace tarncap
