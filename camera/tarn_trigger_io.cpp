// Trigger, flash strobe and digital input/output.
#include "camera/tarn.h"

namespace {

// Put in place of a mode or value, this code turns a setter into a read. It is used below with the
// trigger, the flash strobe, the IO mask and the IO lines.
constexpr INT kQueryCurrent = 0x8000;
// Query codes belong to an entry point and are not global: 0x8001 asks tn_SetExternalTrigger for
// the input status, while the same number asks tn_SetIOMask for the supported inputs.
constexpr INT kTriggerInput = 0x8001, kTriggerSupported = 0x8004;
// Each mode comes in two forms. The first joins 0x1000 with a low bit, so 0x1001 is 0x1000 | 0x1,
// and the second is a single bit. MaskAllows wants both bits of the first form but settles for the
// one bit of the second.
constexpr INT kFallingEdge = 0x1001, kFallingEdgeAlt = 0x10;
constexpr INT kRisingEdge = 0x1002, kRisingEdgeAlt = 0x20;
// The second form, 0x8, is already one of the bits in 0x1008, unlike the edge modes, whose second
// forms are separate bits.
constexpr INT kSoftwareTrigger = 0x1008, kSoftwareTriggerAlt = 0x8;
// Meant for tn_SetFlashStrobe; kIoOutputsSupported has the same number but goes to tn_SetIOMask.
constexpr INT kFlashGpioPorts = 0x8002;
// Here the query codes are negative numbers passed as the delay argument of tn_SetFlashDelay. Odd
// codes ask about the delay and even ones about the duration, in the pairs current, maximum,
// minimum and increment.
constexpr INT kFlashDelayCurrent = -1, kFlashDurationCurrent = -2;
constexpr INT kFlashDelayMax = -3, kFlashDurationMax = -4;
constexpr INT kFlashDelayMin = -5, kFlashDurationMin = -6;
constexpr INT kFlashDelayInc = -7, kFlashDurationInc = -8;
constexpr INT kIoInputsSupported = 0x8001;
constexpr INT kIoOutputsSupported = 0x8002;

// A supported-mode mask allows a trigger kind when it has all bits of `all` or any bit of `any`.
bool MaskAllows(int mask, int all, int any) { return mask != -1 && ((mask & all) == all || (mask & any) != 0); }

}  // namespace

int CTarn::GetExternalTrigger() const { return Query(&TnEntryPoints::tn_SetExternalTrigger, kQueryCurrent); }
// The setter is asked about the input signal here, so the call leaves the trigger mode out of its
// arguments altogether.
int CTarn::GetTriggerInputStatus() const { return Query(&TnEntryPoints::tn_SetExternalTrigger, kTriggerInput); }
int CTarn::SetExternalTrigger(INT mode) const { return PassThrough(1, &TnEntryPoints::tn_SetExternalTrigger, mode); }
// Asks for the supported-mode mask and tests it. With a mask of 0x10 the answer is true for alt
// and false without it, since alt decides whether the single bit counts. A failed query gives -1,
// which has all bits set and would match any mode, so MaskAllows rejects it before looking at
// bits.
bool CTarn::IsFallingEdgeTriggerSupported(bool alt) const {
  return MaskAllows(Query(&TnEntryPoints::tn_SetExternalTrigger, kTriggerSupported), kFallingEdge,
                    alt ? kFallingEdgeAlt : 0);
}
// Works like the falling edge test with its own bits. A mask of 0x1003 passes both without alt:
// 0x1003 & 0x1001 is 0x1001, and 0x1003 & 0x1002 is 0x1002.
bool CTarn::IsRisingEdgeTriggerSupported(bool alt) const {
  return MaskAllows(Query(&TnEntryPoints::tn_SetExternalTrigger, kTriggerSupported), kRisingEdge,
                    alt ? kRisingEdgeAlt : 0);
}
// There is no alt choice here; both forms are accepted. As 0x8 is part of 0x1008, bit 0x8 alone
// decides: a mask of 0x8 gives true and a mask of 0x1001 gives false.
bool CTarn::IsSoftwareTriggerSupported() const {
  return MaskAllows(Query(&TnEntryPoints::tn_SetExternalTrigger, kTriggerSupported), kSoftwareTrigger,
                    kSoftwareTriggerAlt);
}
// Maps a mode code to the support test for its kind. Both forms of an edge code are recognised and
// tested with alt on, so mode 0x1001 counts as available when the mask holds just 0x10. For the
// software trigger 0x1008 is the one code accepted. Other codes, 0 included, give false without a
// query to the camera.
bool CTarn::IsTriggerModeAvailable(INT mode) const {
  if (mode == kFallingEdge || mode == kFallingEdgeAlt) return IsFallingEdgeTriggerSupported(true);
  if (mode == kRisingEdge || mode == kRisingEdgeAlt) return IsRisingEdgeTriggerSupported(true);
  return mode == kSoftwareTrigger && IsSoftwareTriggerSupported();
}
// Passes the caller's command, buffer and size on with no check in this method, so size has to
// describe the buffer behind parameter and fit the command.
int CTarn::Trigger(UINT command, void* parameter, UINT size) const {
  return CommandRaw(&TnEntryPoints::tn_Trigger, command, parameter, size, -1);
}

// The entry point takes a mode and a line; a read has no use for the line, so 0 fills the place.
int CTarn::GetFlashStrobe() const { return Query(&TnEntryPoints::tn_SetFlashStrobe, kQueryCurrent, 0); }
int CTarn::SetFlashStrobe(INT mode, INT line) const {
  return PassThrough(1, &TnEntryPoints::tn_SetFlashStrobe, mode, line);
}
// Delay and duration are set together in one call. The negative numbers -1 to -8 are query codes
// in the delay position, so they can't serve as delays.
int CTarn::SetFlashDelay(INT delay, INT duration) const {
  return PassThrough(1, &TnEntryPoints::tn_SetFlashDelay, delay, duration);
}
// The minimum getters hand QueryOr -1 as first argument, while the maximum and increment getters
// hand it 0. Keep that difference when copying one of these lines.
int CTarn::GetFlashDelayMin() const { return QueryOr(-1, &TnEntryPoints::tn_SetFlashDelay, kFlashDelayMin, 0); }
int CTarn::GetFlashDelayMax() const { return QueryOr(0, &TnEntryPoints::tn_SetFlashDelay, kFlashDelayMax, 0); }
int CTarn::GetFlashDelayInc() const { return QueryOr(0, &TnEntryPoints::tn_SetFlashDelay, kFlashDelayInc, 0); }
int CTarn::GetFlashDurationMin() const { return QueryOr(-1, &TnEntryPoints::tn_SetFlashDelay, kFlashDurationMin, 0); }
int CTarn::GetFlashDurationMax() const { return QueryOr(0, &TnEntryPoints::tn_SetFlashDelay, kFlashDurationMax, 0); }
int CTarn::GetFlashDurationInc() const { return QueryOr(0, &TnEntryPoints::tn_SetFlashDelay, kFlashDurationInc, 0); }

// Two sources under one name: without global the library is asked for the delay in force, and with
// global the value comes from the pair that GetGlobalFlashDelays fetches. For the global case a
// nonzero status becomes -1.
int CTarn::GetFlashDelay(bool global) const {
  if (!global) return Invoke(&TnEntryPoints::tn_SetFlashDelay, kFlashDelayCurrent, 0);
  // The library call fills both values at once, so both need a place to go even though one is
  // dropped.
  ULONG delay = 0, duration = 0;
  return GetGlobalFlashDelays(&delay, &duration) == 0 ? static_cast<int>(delay) : -1;
}
// The twin of GetFlashDelay; it differs in the query code, -2 and not -1, and in which half of the
// global pair it keeps.
int CTarn::GetFlashDuration(bool global) const {
  if (!global) return Invoke(&TnEntryPoints::tn_SetFlashDelay, kFlashDurationCurrent, 0);
  ULONG delay = 0, duration = 0;
  return GetGlobalFlashDelays(&delay, &duration) == 0 ? static_cast<int>(duration) : -1;
}
int CTarn::GetGlobalFlashDelays(ULONG* delay, ULONG* duration) const {
  return PassThrough(-1, &TnEntryPoints::tn_GetGlobalFlashDelays, delay, duration);
}

// Moves the port mask out of the library's return value into an output, so that the method can
// return 0 or -1. Without a camera mask is left alone; with one it is cleared first, so it reads 0
// after a failed query.
int CTarn::GetSupportedFlashGpioPorts(INT* mask) const {
  if (!m_hCam) return -1;
  Store(mask, 0);
  int ports = Invoke(&TnEntryPoints::tn_SetFlashStrobe, kFlashGpioPorts, 0);
  // The library's return value is both data and error sign here, so -1 must be sorted out before
  // it is stored as a mask.
  if (ports == -1) return -1;
  Store(mask, static_cast<INT>(ports));
  return 0;
}
// Reads the current strobe setting and writes it back with more bits set, so what was on stays on:
// 0x1 with bit 0x4 becomes 0x5. The argument is the bit value itself and not a port number,
// because it is joined with | as it stands.
int CTarn::EnableFlashGpioPort(INT bit) const {
  int current = Query(&TnEntryPoints::tn_SetFlashStrobe, kQueryCurrent, 0);
  // A failed read must stop here. As -1 has all bits set, -1 | bit is still -1, and that would be
  // sent to the camera as the new mode.
  return current == -1 ? -1 : Invoke(&TnEntryPoints::tn_SetFlashStrobe, current | bit, 0);
}

// Uses QueryOr with 0, unlike the two support queries below, which use plain Query.
int CTarn::GetIoMask() const { return QueryOr(0, &TnEntryPoints::tn_SetIOMask, kQueryCurrent); }
int CTarn::GetIoInputsSupported() const { return Query(&TnEntryPoints::tn_SetIOMask, kIoInputsSupported); }
int CTarn::GetIoOutputsSupported() const { return Query(&TnEntryPoints::tn_SetIOMask, kIoOutputsSupported); }
int CTarn::SetIoMask(INT mask) const { return PassThrough(1, &TnEntryPoints::tn_SetIOMask, mask); }
// Any one of three signs is enough: supported inputs, supported outputs or IsInputOutputSensor.
// Testing for > 0 drops both an empty mask and the -1 of a failed query. The handle is tested
// first, so without a camera none of the queries run.
bool CTarn::IsGpioSupported() const {
  return m_hCam && (GetIoInputsSupported() > 0 || GetIoOutputsSupported() > 0 || IsInputOutputSensor());
}
// The support test comes first and may query the camera up to twice through the IO mask before the
// IO read itself. An unsupported camera gives -1.
int CTarn::GetGpio() const { return IsGpioSupported() ? Invoke(&TnEntryPoints::tn_SetIO, kQueryCurrent) : -1; }
// IsGpioSupported is worked out before Gated is entered, since it is an argument. The value 0x8000
// is the code GetGpio reads with, so it can't be written as an output value.
int CTarn::SetGpio(INT value) const { return Gated(IsGpioSupported(), &TnEntryPoints::tn_SetIO, value); }
