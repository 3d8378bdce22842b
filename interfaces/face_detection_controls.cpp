/*
 * Forwards the face detection calls to the camera, with the helper chosen by how the camera
 * answers: a value it returns goes through Query, a status with output arguments through Read, and
 * a change through Set. The face list takes a path of its own, because the camera writes straight
 * into the caller's buffer. Its pointer, its size and the header inside it are therefore checked,
 * in that order, before the camera is called.
 */
#include "interfaces/face_detection_controls.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr controls::InterfaceTraits kTarnFaceDetection = {"ITarnFaceDetection", E_INVALIDARG};

// The bytes in front of the first entry. The size of the whole list type would not do here, since
// it also counts the entry storage declared inside it.
constexpr size_t kListHeaderSize = offsetof(TARN_FACE_LIST, faces);
// The caller's buffer goes to the library without conversion, so the build must stop if the place
// of the first entry or the size of an entry ever differs between the two declarations.
static_assert(kListHeaderSize == offsetof(TN_FACE_LIST, FaceEntry), "the SDK's list header is the library's");
static_assert(sizeof(TARN_FACE_INFO) == sizeof(TN_FACE_INFO), "the SDK's entry is the library's");

// The camera writes as many entries as the caller's header names: the header must describe
// entries of the library's size that fit in the buffer. Computed in 64 bits, so no count wraps.
bool ListHeaderFits(const void* list, UINT size) {
  // The first two 4-byte values are the entry size and the number of entries. They are copied out
  // because the untyped pointer promises no alignment. This reads 8 bytes, so the caller must have
  // checked the buffer's size before.
  UINT header[2] = {};
  std::memcpy(header, list, sizeof(header));
  // The 1ULL makes the product 64 bits wide on a 32-bit build too. With entries of 16 bytes, for
  // example, a count of 0x10000000 would wrap to 0 in 32 bits and seem to fit; here it gives
  // 0x100000000 plus the header, more than a UINT size can hold.
  const unsigned long long needed = kListHeaderSize + 1ULL * sizeof(TARN_FACE_INFO) * header[1];
  // The entry size must match exactly, as a larger or smaller one would put the entries at other
  // offsets. A count of 0 needs only the header's bytes.
  return header[0] == sizeof(TARN_FACE_INFO) && needed <= size;
}

}  // namespace

CTarnFaceDetectionControls::CTarnFaceDetectionControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnFaceDetection) {}

// The camera call has no output argument, so its return value is the answer itself and not a
// status code.
STDMETHODIMP CTarnFaceDetectionControls::FDT_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsFaceDetectionSupported(); });
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_IsEnabled(TarnBool* enabled) {
  return Call(__func__).Query(enabled, [](CTarn& c) { return c.IsFaceDetectionEnabled(); });
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_Enable(TarnBool enable) {
  return Call(__func__).Set([enable](CTarn& c) { return c.SetFaceDetectionEnabled(enable); },
                            "Setting 'enabled' status of face detection feature to %d", static_cast<int>(enable));
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_IsSuspended(TarnBool* suspended) {
  return Call(__func__).Query(suspended, [](CTarn& c) { return c.IsFaceDetectionSuspended(); });
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_Suspend(TarnBool suspend) {
  return Call(__func__).Set([suspend](CTarn& c) { return c.SetFaceDetectionSuspended(suspend); },
                            "Setting 'suspended' status of face detection feature to %d", static_cast<int>(suspend));
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_IsSearchAngleEnabled(TarnBool* enabled) {
  return Call(__func__).Query(enabled, [](CTarn& c) { return c.IsSearchAngleEnabled(); });
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_EnableSearchAngle(TarnBool enable) {
  return Call(__func__).Set([enable](CTarn& c) { return c.SetSearchAngleEnabled(enable); },
                            "Setting 'enabled' status of face detection's 'search angle' subfeature to %d",
                            static_cast<int>(enable));
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_GetSearchAngle(UINT* angle) {
  return Call(__func__).Read(&CTarn::GetSearchAngle, "Querying 'search angle' setting of face detection feature",
                             angle);
}

// No limit is applied to the angle here; the value goes to the camera as a signed number with the
// same bits.
STDMETHODIMP CTarnFaceDetectionControls::FDT_SetSearchAngle(UINT angle) {
  return Call(__func__).Set([angle](CTarn& c) { return c.SetSearchAngle(static_cast<INT>(angle)); },
                            "Setting 'search angle' of face detection feature to %d", static_cast<int>(angle));
}

// The buffer works in both directions: the caller fills in the header with the entry size and
// count, then the camera writes the list over it.
STDMETHODIMP CTarnFaceDetectionControls::FDT_GetFaceList(void* list, UINT size) {
  const controls::Method method = Call(__func__);
  const HRESULT hr = method.Check(list);
  if (FAILED(hr)) return hr;
  // A full list type is the least that is accepted, even when the header names 0 entries. This
  // check must come before ListHeaderFits, which reads the header from the buffer.
  if (size < sizeof(TARN_FACE_LIST)) return method.Invalid("Invalid input: ulSize==%d!", static_cast<int>(size));
  if (!ListHeaderFits(list, size))
    return method.Invalid("Invalid input: the list's header names more or other entries than ulSize==%u holds!", size);
  // Set fits this read because the lambda already holds the buffer and leaves no separate output
  // to hand out. No local copy stands in between, so anything the camera wrote before a failure
  // stays in the caller's buffer.
  return method.Set([&](CTarn& c) { return c.GetFaceList(list, size); },
                    "Querying face list from face detection feature");
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_GetNumFaces(UINT* count) {
  return Call(__func__).Read(&CTarn::GetNumFaces, "Querying number of faces from face detection feature", count);
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_GetMaxNumFaces(UINT* count) {
  return Call(__func__).Read(&CTarn::GetMaxNumFaces, "Querying maximum number of faces from face detection feature",
                             count);
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_GetMaxNumOvl(UINT* count) {
  return Call(__func__).Read(&CTarn::GetMaxNumOverlays, "Querying maximum number of faces from face detection feature",
                             count);
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_SetMaxNumOvl(UINT count) {
  return Call(__func__).Set([count](CTarn& c) { return c.SetMaxNumOverlays(static_cast<INT>(count)); },
                            "Setting 'maximum number of overlays' for face detection feature to %d",
                            static_cast<int>(count));
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_GetLineWidthOvl(UINT* width) {
  return Call(__func__).Read(&CTarn::GetOverlayLineWidth,
                             "Querying 'line width of overlays' from face detection feature", width);
}

STDMETHODIMP CTarnFaceDetectionControls::FDT_SetLineWidthOvl(UINT width) {
  return Call(__func__).Set([width](CTarn& c) { return c.SetOverlayLineWidth(static_cast<INT>(width)); },
                            "Setting 'line width of overlays' for face detection feature to %d",
                            static_cast<int>(width));
}

// Both numbers come from a single camera call, so they belong to the same answer.
STDMETHODIMP CTarnFaceDetectionControls::FDT_GetResolution(UINT* horizontal, UINT* vertical) {
  return Call(__func__).Read(&CTarn::GetFaceDetectionResolution, "Querying 'resolution' from face detection feature",
                             horizontal, vertical);
}
