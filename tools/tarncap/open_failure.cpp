/*
 * Puts the failure to create a device's filter into words. Both functions ask TarnSlot first: a
 * device without a slot gets the plain system description and an empty hint, while a Tarn slot
 * gets the likely cause and the trace settings.
 */
#include "tools/tarncap/open_failure.h"

#include <dshow.h>

#include "tools/tarncap/text.h"

namespace tarncap {

std::string OpenFailureReason(const VideoDevice& device, HRESULT hr) {
  const int slot = TarnSlot(device);
  if (slot == 0) return DescribeHresult(hr);
  // The slot number also serves as the camera id in the message: slot 2 reads "no camera for slot
  // 2" and ends in "camera id 2".
  const std::string slotText = std::to_string(slot);
  // The two failures the driver gives a meaning of its own; the system's messages cannot tell it.
  if (hr == VFW_E_NO_CAPTURE_HARDWARE)
    return DescribeHresult(hr) + ": no camera for slot " + slotText +
           ": either the camera library Tarn_api_64.dll was not found, or no connected camera is the device "
           "registered for the slot or has camera id " +
           slotText;
  if (hr == VFW_E_INVALID_FILE_VERSION)
    return DescribeHresult(hr) +
           ": the camera library Tarn_api_64.dll is older than version 3.70, the oldest the driver works with";
  return DescribeHresult(hr);
}

std::string OpenFailureTraceHint(const VideoDevice& device) {
  if (TarnSlot(device) == 0) return std::string();
  return "the driver's trace tells more: run again with TARNCAPTURE_TRACE=0x40009000 (errors and the opening of "
         "the camera; \"all\" for every category) and TARNCAPTURE_TRACE_FILE=FILE (the file its lines are "
         "appended to)";
}

}  // namespace tarncap
