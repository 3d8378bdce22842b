/*
 * Forwards the focus calls to the camera and fits the camera's argument types to those of the
 * interface. Small adapters turn the camera's member functions into callables that fill a RECT,
 * POINT or SIZE for Get. A zone to be set is checked for its shape first. Zone weights follow a
 * longer path shared by reading and writing: check the pointer, compare the count with the
 * camera's, allocate a buffer, then make the transfer. Values are copied into that buffer before a
 * write and out of it after a successful read.
 */
#include "interfaces/focus_controls.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

namespace {

constexpr controls::InterfaceTraits kTarnFocus = {"ITarnFocus", E_INVALIDARG};

// Shared by the count check and the transfer that follows it, so a failure in either is traced
// under the same text.
const char kWeightText[] = "Using focus zone weight";
const char kDefaultWeightText[] = "Using focus zone weight default";

using ReadPair = int (CTarn::*)(POINT*) const;
using ReadZone = int (CTarn::*)(RECT*) const;

// Wraps a member function as a callable that takes the camera and the output. The lambda keeps its
// own copy of the member pointer, so it stays valid after this function returns.
auto Zone(ReadZone read) {
  return [read](const CTarn& camera, RECT* zone) { return (camera.*read)(zone); };
}
auto Position(ReadPair read) {
  return [read](const CTarn& camera, POINT* pair) { return (camera.*read)(pair); };
}
// The camera answers sizes in the same record as positions: width first.
auto Size(ReadPair read) {
  return [read](const CTarn& camera, SIZE* size) {
    // POINT and SIZE are different types, so the answer is taken as a POINT and copied over: (64,
    // 48) becomes cx 64 and cy 48. The zeroed start gives a failed read that wrote nothing a
    // defined value of 0 by 0.
    POINT pair = {};
    const int status = (camera.*read)(&pair);
    *size = {pair.x, pair.y};
    return status;
  };
}

// A zone the camera can take as (x, y, width, height): right and bottom not before left and top,
// the size within the camera's 32-bit values.
bool IsZone(const RECT& zone) {
  // The edges are widened before the subtraction. With left -1 and right 2147483647 the width is
  // 2147483648, which is above INT_MAX and refused; in 32 bits the subtraction would overflow.
  const long long width = static_cast<long long>(zone.right) - zone.left;
  const long long height = static_cast<long long>(zone.bottom) - zone.top;
  // A width or height of 0 passes. Limits on position and size are not checked here.
  return width >= 0 && height >= 0 && width <= INT_MAX && height <= INT_MAX;
}

// The camera's number of weights must be the caller's count: its failure, or another number
// (traced with code 0), is E_FAIL before any weight moves.
HRESULT CheckWeightCount(const controls::Method& method, UINT count, const char* text) {
  INT cameraCount = 0;
  const int status = method.Camera().GetAutoFocusZoneWeightCount(&cameraCount);
  if (status != 0) return method.Failed(status, text);
  // The sign is tested before the cast, or a camera count of -1 would equal a caller's count of
  // 4294967295. After success the count also fits an INT, which the later casts of count rely on.
  return cameraCount >= 0 && static_cast<UINT>(cameraCount) == count ? S_OK : method.Failed(0, text);
}

// The checks of a weight transfer, then the filter's buffer of count weights: the camera reads
// from it or writes into it, never into the caller's array directly.
HRESULT WeightBuffer(const controls::Method& method, UINT count, const long* weights, const char* text,
                     std::unique_ptr<INT[]>* buffer) {
  // The order matters: the count is compared with the camera's before it decides the size of the
  // allocation, so an arbitrary number from the caller never reserves memory.
  HRESULT hr = method.Check(weights);
  if (FAILED(hr)) return hr;
  hr = CheckWeightCount(method, count, text);
  if (FAILED(hr)) return hr;
  // The nothrow form turns a lack of memory into E_OUTOFMEMORY, so no exception from it leaves a
  // COM method. The trailing parentheses zero the weights. A count of 0 still yields a non-null
  // pointer and so counts as success.
  buffer->reset(new (std::nothrow) INT[count]());
  return *buffer ? S_OK : E_OUTOFMEMORY;
}

using WeightRead = int (CTarn::*)(INT, INT*) const;

// Reads count weights into the filter's buffer and hands them out after success.
HRESULT ReadWeights(const controls::Method& method, UINT count, long* weights, WeightRead read, const char* text) {
  std::unique_ptr<INT[]> local;
  HRESULT hr = WeightBuffer(method, count, weights, text, &local);
  if (FAILED(hr)) return hr;
  // Set suits this read because the lambda already holds the target buffer, so there is no output
  // argument to pass.
  hr = method.Set([&](CTarn& c) { return (c.*read)(static_cast<INT>(count), local.get()); }, text);
  // A failed read skips the copy, so the caller never sees a partly filled buffer. Each INT is
  // converted to a long on the way.
  if (SUCCEEDED(hr)) std::copy(local.get(), local.get() + count, weights);
  return hr;
}

}  // namespace

CTarnFocusControls::CTarnFocusControls(ICaptureControlHost& host) : ControlInterface(host, kTarnFocus) {}

STDMETHODIMP CTarnFocusControls::Focus_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsAutoFocusSupported(); });
}

STDMETHODIMP CTarnFocusControls::Focus_SetAutoFocus(TarnBool enable) {
  return Call(__func__).Set([enable](CTarn& c) { return c.SetAutoFocus(static_cast<int>(enable)); },
                            "Retrieving set auto focus");
}

// The camera object writes its answer whatever the read's status: it goes to a local first.
STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocus(TarnBool* enabled) {
  return Call(__func__).Get(
      enabled,
      [](CTarn& c, TarnBool* on) {
        bool answer = false;
        const int status = c.GetAutoFocus(&answer);
        *on = answer;
        return status;
      },
      "Retrieving get auto focus");
}

// The camera function's own status code and the focus status are two things: the first decides
// success, the second is the value handed out.
STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusStatus(long* status) {
  return Call(__func__).Read(&CTarn::GetAutoFocusStatus, "Retrieving get auto focus status", status);
}

STDMETHODIMP CTarnFocusControls::Focus_SetEnableAutoFocusOnce() {
  return Call(__func__).Set([](CTarn& c) { return c.TriggerAutoFocusOnce(); }, "Retrieving set enable auto focus once");
}

// The position is not compared with the range here. Callers can get the limits from
// Focus_GetManualFocusRange.
STDMETHODIMP CTarnFocusControls::Focus_SetManualFocus(UINT position) {
  return Call(__func__).Set([position](CTarn& c) { return c.SetManualFocus(static_cast<INT>(position)); },
                            "Retrieving set manual focus");
}

STDMETHODIMP CTarnFocusControls::Focus_GetManualFocus(UINT* position) {
  return Call(__func__).Read(&CTarn::GetManualFocus, "Retrieving get manual focus", position);
}

// One camera call supplies all three values.
STDMETHODIMP CTarnFocusControls::Focus_GetManualFocusRange(UINT* minimum, UINT* maximum, UINT* increment) {
  return Call(__func__).Read(&CTarn::GetManualFocusRange, "Retrieving get manual focus range", minimum, maximum,
                             increment);
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZone(RECT* zone) {
  return Call(__func__).Get(zone, Zone(&CTarn::GetAutoFocusZone), "Retrieving get auto focus zone");
}

// The zone is only read, although the parameter is not const. The pointer check must come first
// because IsZone reads through it.
STDMETHODIMP CTarnFocusControls::Focus_SetAutoFocusZone(RECT* zone) {
  const controls::Method method = Call(__func__);
  const HRESULT hr = method.Check(zone);
  if (FAILED(hr)) return hr;
  // A zone from left 10 to right 5 has width -5 and is refused, and so is one whose width or
  // height exceeds INT_MAX. The camera is not called in either case.
  if (!IsZone(*zone))
    return method.Invalid("the zone (%ld, %ld, %ld, %ld) ends before it starts", zone->left, zone->top, zone->right,
                          zone->bottom);
  const RECT wanted = *zone;
  return method.Set([&wanted](CTarn& c) { return c.SetAutoFocusZone(wanted); }, "Retrieving set auto focus zone");
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneDefault(RECT* zone) {
  return Call(__func__).Get(zone, Zone(&CTarn::GetDefaultAutoFocusZone), "Retrieving get auto focus zone default");
}

// The limits of the zone's position come as x and y pairs and go through Position; the limits of
// its size below go through Size, which changes the record type.
STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZonePosMin(POINT* position) {
  return Call(__func__).Get(position, Position(&CTarn::GetAutoFocusZonePosMin),
                            "Retrieving get minimum auto focus zone pos");
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZonePosMax(POINT* position) {
  return Call(__func__).Get(position, Position(&CTarn::GetAutoFocusZonePosMax),
                            "Retrieving get maximum auto focus zone pos");
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZonePosInc(POINT* increment) {
  return Call(__func__).Get(increment, Position(&CTarn::GetAutoFocusZonePosInc),
                            "Retrieving get increment auto focus zone pos");
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneSizeMin(SIZE* size) {
  return Call(__func__).Get(size, Size(&CTarn::GetAutoFocusZoneSizeMin), "Retrieving get minimum auto focus zone size");
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneSizeMax(SIZE* size) {
  return Call(__func__).Get(size, Size(&CTarn::GetAutoFocusZoneSizeMax), "Retrieving get maximum auto focus zone size");
}

STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneSizeInc(SIZE* increment) {
  return Call(__func__).Get(increment, Size(&CTarn::GetAutoFocusZoneSizeInc),
                            "Retrieving get increment auto focus zone size");
}

// The count must equal what Focus_GetAutoFocusZoneWeightCount reports; a larger array with a
// larger count is refused, not filled in part.
STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneWeight(UINT count, long* weights) {
  return ReadWeights(Call(__func__), count, weights, &CTarn::GetAutoFocusZoneWeights, kWeightText);
}

STDMETHODIMP CTarnFocusControls::Focus_SetAutoFocusZoneWeight(UINT count, long* weights) {
  const controls::Method method = Call(__func__);
  std::unique_ptr<INT[]> local;
  const HRESULT hr = WeightBuffer(method, count, weights, kWeightText, &local);
  if (FAILED(hr)) return hr;
  // This is reached only when the count equals the camera's, so exactly that many values are read
  // from the caller's array. The camera then works on the copy and cannot change the array.
  std::copy(weights, weights + count, local.get());
  return method.Set([&](CTarn& c) { return c.SetAutoFocusZoneWeights(static_cast<INT>(count), local.get()); },
                    kWeightText);
}

// Takes the same path as the current weights and differs only in the camera function and the trace
// text.
STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneWeightDefault(UINT count, long* weights) {
  return ReadWeights(Call(__func__), count, weights, &CTarn::GetDefaultAutoFocusZoneWeights, kDefaultWeightText);
}

// Callers should ask for this number first, then size their array by it and pass it as the count
// of a weight transfer.
STDMETHODIMP CTarnFocusControls::Focus_GetAutoFocusZoneWeightCount(UINT* count) {
  return Call(__func__).Read(&CTarn::GetAutoFocusZoneWeightCount, "Using focus zone weight count", count);
}
