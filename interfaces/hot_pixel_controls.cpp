/*
 * Turns each method of the interface into one numbered command for CTarn::HotPixel. Command binds
 * the method's name, the camera call and the trace lead into a CommandMethod; the method then adds
 * a row of code and text and picks Action for a bare command, Get for a single number, or Buffer
 * for a list or file name. Pixel lists take a detour through List, which checks the caller's
 * buffer before its size in bytes is worked out. Nothing is remembered between calls.
 */
#include "interfaces/hot_pixel_controls.h"

#include <cstdint>
#include <cstring>

namespace {

// The interface's trace lines have always spelt its name this way.
constexpr controls::InterfaceTraits kTarnHotPixel = {"ITarnHotpixel", E_INVALIDARG};
constexpr char kLead[] = "Using hotpixel: ";

// These travel as command codes, in the same place as the 0x0, 0x2 and 0x4 of the other correction
// switches.
constexpr UINT kSensorOn = 1, kSensorOff = 8;

// Worked out in 64 bits so that the assertion below compares the full size, not one that has
// already wrapped at 32 bits.
constexpr uint64_t ListBytes(uint64_t pixels) { return sizeof(WORD) * TARN_HOT_PIXEL_LIST_WORDS(pixels); }
static_assert(ListBytes(TARN_HOT_PIXEL_MAX_PIXELS) <= UINT32_MAX,
              "every list the first word can count has a UINT size");

}  // namespace

CTarnHotPixelControls::CTarnHotPixelControls(ICaptureControlHost& host) : ControlInterface(host, kTarnHotPixel) {}

controls::CommandMethod CTarnHotPixelControls::Command(const char* name) const {
  return {Call(name), &CTarn::HotPixel, kLead};
}

// The first word counts the pixels, so no list holds more than 0xFFFF; a set's first word must be
// the count the caller's buffer holds, or the camera would read past it or take a part of it.
HRESULT CTarnHotPixelControls::List(const char* name, const controls::CommandRow& row, WORD* list, UINT count,
                                    bool isSet) const {
  // Held in a local because both the checks through method and the final Buffer call use it.
  const controls::CommandMethod command = Command(name);
  const controls::Method& method = command.Call();
  // Must stay ahead of the count test for sets, which reads list[0].
  const HRESULT hr = method.Check(list);
  if (FAILED(hr)) return hr;
  // A count of 65535 passes and 65536 is refused, which also keeps the size computed below within
  // the asserted limit.
  if (count > TARN_HOT_PIXEL_MAX_PIXELS)
    return method.Invalid("a list of %u pixels: a list holds at most 65535", count);
  // A set of 10 pixels whose first word says 12 is refused. For a read the first word is not
  // looked at, since the caller need not have filled it.
  if (isSet && list[0] != count)
    return method.Invalid("the list counts %u pixels, its buffer holds %u", static_cast<UINT>(list[0]), count);
  // The cast loses nothing: count is at most TARN_HOT_PIXEL_MAX_PIXELS by now, and the
  // static_assert covers that largest list.
  return command.Buffer(row, list, static_cast<UINT>(ListBytes(count)));
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_DisableCorrection() {
  return Command(__func__).Action({0x0, "disable hotpixel correction"});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_EnableCameraCorrection() {
  return Command(__func__).Action({0x2, "enable camera hotpixel correction"});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_EnableSoftwareUserCorrection() {
  return Command(__func__).Action({0x4, "enable software hotpixel correction"});
}

// Only 1 switches the sensor's correction on. A C caller may pass any byte, which a bool
// cannot hold: the byte decides.
STDMETHODIMP CTarnHotPixelControls::HotPixel_SensorCorrection(TarnBool enable) {
  unsigned char byte = 0;
  std::memcpy(&byte, &enable, sizeof(byte));
  // Byte 1 sends code 1; bytes 0 and 2 alike send code 8, so an odd value switches the correction
  // off.
  return Command(__func__).Action({byte == 1 ? kSensorOn : kSensorOff, "enable / disable sensor hotpixel correction"});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetCorrectionMode(UINT* mode) {
  return Command(__func__).Get({0x8000, "get correction mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetSupportedCorrectionModes(UINT* modes) {
  return Command(__func__).Get({0x8001, "get supported correction mode and nMode(%u)"}, modes);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_CheckSoftwareUserList() {
  // The list checks, 0x8100, 0x8106 and 0x8109, have no text in their row, unlike the other
  // actions.
  return Command(__func__).Action({0x8100, nullptr});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetSoftwareUserListNumber(UINT* count) {
  return Command(__func__).Get({0x8101, "get software userlist number and nNumber(%u)"}, count);
}

// count is how many pixels the caller's buffer has room for, not counting the leading count word;
// HotPixel_GetSoftwareUserListNumber gives the number to allocate for.
STDMETHODIMP CTarnHotPixelControls::HotPixel_GetSoftwareUserList(WORD* list, UINT count) {
  return List(__func__, {0x8102, "get software userlist"}, list, count, false);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_SetSoftwareUserList(WORD* list, UINT count) {
  return List(__func__, {0x8103, "set software userlist"}, list, count, true);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_SaveUserList(const char* fileName) {
  // Buffer takes a non-const pointer, hence the cast. The size goes as 0, so the name's length is
  // not passed on.
  return Command(__func__).Buffer({0x8104, "save user list to file"}, const_cast<char*>(fileName), 0);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_LoadUserList(const char* fileName) {
  return Command(__func__).Buffer({0x8105, "load user list in a file"}, const_cast<char*>(fileName), 0);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_SaveUserListUnicode(const wchar_t* fileName) {
  // The wide-character variants have codes of their own, 0x8111 and 0x8112, but share the text of
  // the narrow ones; the code must match the character type of the pointer.
  return Command(__func__).Buffer({0x8111, "save user list to file"}, const_cast<wchar_t*>(fileName), 0);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_LoadUserListUnicode(const wchar_t* fileName) {
  return Command(__func__).Buffer({0x8112, "load user list in a file"}, const_cast<wchar_t*>(fileName), 0);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_CheckCameraFactoryList() {
  return Command(__func__).Action({0x8106, nullptr});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetCameraFactoryListNumber(UINT* count) {
  return Command(__func__).Get({0x8107, "get camera factory list number and nNumber(%u)"}, count);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetCameraFactoryList(WORD* list, UINT count) {
  return List(__func__, {0x8108, "get camera factory"}, list, count, false);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_CheckCameraUserList() {
  return Command(__func__).Action({0x8109, nullptr});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetCameraUserListNumber(UINT* count) {
  return Command(__func__).Get({0x810A, "get camera user list number and nNumber(%u)"}, count);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetCameraUserList(WORD* list, UINT count) {
  return List(__func__, {0x810B, "get camera user"}, list, count, false);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_SetCameraUserList(WORD* list, UINT count) {
  // List holds the count against the 65535 limit only, not against the number
  // HotPixel_GetCameraUserListMaxNumber reports.
  return List(__func__, {0x810C, "set camera user"}, list, count, true);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_DeleteCameraUserList() {
  return Command(__func__).Action({0x810E, "delete user camera hotpixel list"});
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetCameraUserListMaxNumber(UINT* count) {
  // The codes do not follow the order of the methods: 0x810D stands here after 0x810E, so take
  // care when adding a row by position.
  return Command(__func__).Get({0x810D, "get camera user list max number and nNumber(%u)"}, count);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetMergedCameraListNumber(UINT* count) {
  return Command(__func__).Get({0x810F, "get merged camera list number and nNumber(%u)"}, count);
}

STDMETHODIMP CTarnHotPixelControls::HotPixel_GetMergedCameraList(WORD* list, UINT count) {
  return List(__func__, {0x8110, "get merged camera list"}, list, count, false);
}
