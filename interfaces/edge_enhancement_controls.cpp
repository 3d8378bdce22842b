/*
 * Serves the edge enhancement calls through one camera entry point, CTarn::EdgeEnhancement, which
 * takes a command, a buffer and the buffer's size. The range comes back as one record of three
 * values, while the default, the current level and a new level each travel as a single 4-byte
 * value. The helpers below build these commands, and each method hands one of them on together
 * with its trace text.
 */
#include "interfaces/edge_enhancement_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnEdgeEnhancement = {"ITarnEdgeEnhancement", E_INVALIDARG};

enum EdgeCommand : UINT { kRange = 1, kDefault = 2, kCurrent = 3, kSet = 4 };

// The camera fills this record as raw bytes, so the order and width of its fields must stay as
// they are.
struct EdgeRange {
  UINT minimum, maximum, increment;
};
static_assert(sizeof(EdgeRange) == 12, "the range record is 12 bytes");

// The outputs are written whatever the status, so a caller must look at the returned status before
// it uses them.
int ReadRange(const CTarn& camera, INT* minimum, INT* maximum, INT* increment) {
  EdgeRange range = {};
  const int status = camera.EdgeEnhancement(kRange, &range, sizeof(range));
  *minimum = static_cast<INT>(range.minimum);
  *maximum = static_cast<INT>(range.maximum);
  *increment = static_cast<INT>(range.increment);
  return status;
}

// A 4-byte command; a read sends the zeroed value.
auto Command(EdgeCommand command) {
  return [command](const CTarn& camera, INT* value) { return camera.EdgeEnhancement(command, value, sizeof(*value)); };
}

}  // namespace

CTarnEdgeEnhancementControls::CTarnEdgeEnhancementControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnEdgeEnhancement) {}

STDMETHODIMP CTarnEdgeEnhancementControls::GetEdgeEnhancementRange(UINT* minimum, UINT* maximum, UINT* increment) {
  return Call(__func__).ReadNaming(
      ReadRange, "Using GetEdgeEnhancementRange: get the range of edge enhancement and nMin(%u), nMax(%u), nInc(%u),",
      minimum, maximum, increment);
}

STDMETHODIMP CTarnEdgeEnhancementControls::GetEdgeEnhancementDefault(UINT* value) {
  return Call(__func__).ReadNaming(
      Command(kDefault), "Using GetEdgeEnhancementDefault: get the default of edge enhancement and nDefault(%u),",
      value);
}

STDMETHODIMP CTarnEdgeEnhancementControls::GetEdgeEnhancement(UINT* value) {
  return Call(__func__).ReadNaming(Command(kCurrent),
                                   "Using GetEdgeEnhancement: get edge enhancement and nEdgeEnhancement(%u),", value);
}

STDMETHODIMP CTarnEdgeEnhancementControls::SetEdgeEnhancement(UINT value) {
  return Call(__func__).Set(
      [value](CTarn& c) {
        // The captured value is a const UINT inside this lambda, while the command takes a pointer
        // to a writable INT, so the level is sent from a local.
        INT level = static_cast<INT>(value);
        return Command(kSet)(c, &level);
      },
      "Using SetEdgeEnhancement: set edge enhancement and nEdgeEnhancement(%u)", value);
}
