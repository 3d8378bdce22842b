// Member templates of CTarn (included inside the class): the shapes that the camera operations
// share. Each operation states its entry point, code and no-camera value through one of these.
// An entry point whose pointer is null (no library loaded) answers -1 instead of being called.

#include "camera/tarn_shapes_features.h"

// Calls an entry point that takes the handle first.
template <class Pfn, class... Args>
int Invoke(Pfn TnEntryPoints::*entry, Args... args) const {
  Pfn function = m_api.*entry;
  return function ? function(m_hCam, args...) : -1;
}

// Calls an entry point that takes no handle.
template <class Pfn, class... Args>
int InvokeFree(Pfn TnEntryPoints::*entry, Args... args) const {
  Pfn function = m_api.*entry;
  return function ? function(args...) : -1;
}

// pass-through: the caller's arguments unchanged; noCamera without an open camera.
template <class Pfn, class... Args>
int PassThrough(int noCamera, Pfn TnEntryPoints::*entry, Args... args) const {
  return m_hCam ? Invoke(entry, args...) : noCamera;
}

// query: a query code in place of the value; the answer is the value or -1.
template <class Pfn, class... Extra>
int Query(Pfn TnEntryPoints::*entry, int code, Extra... extra) const {
  return m_hCam ? Invoke(entry, code, extra...) : -1;
}

// supported bit: one bit of a queried capability mask; 0 without a camera or when the query fails.
template <class Pfn, class... Extra>
int SupportedBit(Pfn TnEntryPoints::*entry, int code, int bit, Extra... extra) const {
  int mask = Query(entry, code, extra...);
  return mask == -1 ? 0 : (mask >> bit) & 1;
}

// gated: 155 when the check fails; else as pass-through (1 without a camera).
template <class Pfn, class... Args>
int Gated(bool allowed, Pfn TnEntryPoints::*entry, Args... args) const {
  if (!m_hCam) return 1;
  return allowed ? Invoke(entry, args...) : 155;
}

// command: (handle, command, record, record size); 1 without a camera unless stated.
template <class Record>
int Command(PFN_tn_AOI TnEntryPoints::*entry, UINT command, Record* record, int noCamera = 1) const {
  return m_hCam ? Invoke(entry, command, static_cast<void*>(record), static_cast<UINT>(sizeof(Record))) : noCamera;
}
int CommandRaw(PFN_tn_AOI TnEntryPoints::*entry, UINT command, void* record, UINT size, int noCamera = 1) const {
  return m_hCam ? Invoke(entry, command, record, size) : noCamera;
}

bool VersionAtLeast(DWORD threshold) const { return GetDllVersion() >= threshold; }

// query with a no-camera value of its own (the few getters that do not answer -1).
template <class Pfn, class... Extra>
int QueryOr(int noCamera, Pfn TnEntryPoints::*entry, int code, Extra... extra) const {
  return m_hCam ? Invoke(entry, code, extra...) : noCamera;
}

// Writes an output the caller asked for; a null output is not wanted.
template <class T>
static void Store(T* output, T value) {
  if (output != nullptr) *output = value;
}

// Gain channels in the order master, red, green, blue, each present when its sensor flag is set.
// A channel whose flag is clear is skipped: getters report -1 for it, setters pass -1 in its place.
static constexpr int kGainChannelCount = 4;
bool HasGainChannel(int channel) const {
  const DWORD flags[kGainChannelCount] = {m_sensorInfo.bMasterGain, m_sensorInfo.bRGain, m_sensorInfo.bGGain,
                                          m_sensorInfo.bBGain};
  return channel >= 0 && channel < kGainChannelCount && flags[channel] != 0;
}
int GainOrSkip(int channel, int value) const { return HasGainChannel(channel) ? value : -1; }
// Runs step(channel) for every present channel in order; the first step answering -1 ends the
// walk with -1, else 0.
template <class Step>
int ForEachGainChannel(Step step) const {
  for (int channel = 0; channel < kGainChannelCount; ++channel)
    if (HasGainChannel(channel) && step(channel) == -1) return -1;
  return 0;
}
// The current gain of one channel, and the walk that reads the hardware gain factors of all
// channels from firstCode on (outputs zeroed first, earlier outputs kept when a channel fails).
int ChannelGain(int channel) const;
int ReadGainFactors(INT firstCode, INT* master, INT* red, INT* green, INT* blue) const;

// yes/no: true when the camera is open and the entry point answers 0.
template <class Pfn, class... Args>
bool Succeeds(Pfn TnEntryPoints::*entry, Args... args) const {
  return m_hCam && Invoke(entry, args...) == 0;
}

// Value results that come back through a double pointer preset by the caller: the value on status
// 0, else -1.0; -1.0 without a camera.
template <class Pfn, class... Args>
double DoubleResult(double preset, Pfn TnEntryPoints::*entry, Args... args) const {
  if (!m_hCam) return -1.0;
  double value = preset;
  return Invoke(entry, args..., &value) == 0 ? value : -1.0;
}

// One field of a tn_AOI pair; -1 without a camera or when the call fails.
int AoiPair(UINT command, INT TN_POINT::*field) const {
  if (!m_hCam) return -1;
  TN_POINT pair = {};
  return Command(&TnEntryPoints::tn_AOI, command, &pair) == 0 ? pair.*field : -1;
}
// The same for libraries from `since` on; older ones answer `fallback` without a call.
int AoiPairSince(DWORD since, int fallback, UINT command, INT TN_POINT::*field) const {
  if (!m_hCam) return -1;
  return VersionAtLeast(since) ? AoiPair(command, field) : fallback;
}
int AoiPosMax(INT TN_POINT::*field) const;
int AoiFlag(UINT command) const;

// A tn_AOI rectangle as a RECT with exclusive right and bottom; the RECT stays zero on failure.
int ReadAoiRect(UINT command, RECT* rect) const;
// The same rectangle as position and size, written only on status 0.
int ReadAoiArea(UINT command, INT* x, INT* y, INT* width, INT* height) const;
// An auto-feature measurement area, clipped to the image AOI.
int SetAutoFeatureAoi(UINT command, int x, int y, int width, int height);

// The version-tolerant AOI pair reads: with the AOI command set, one tn_AOI pair per read; with
// older libraries the single-value getters.
struct AoiPairRead {
  UINT command;
  int* x;
  int* y;
  int (CTarn::*oldX)() const;
  int (CTarn::*oldY)() const;
};
int ReadAoiPairs(const AoiPairRead* reads, size_t count) const;
// With older libraries, restricted sensors before 2.1.0 have no AOI access at all.
bool IsOldRestrictedAoi() const;

// A value read through a 4-byte tn_ImageFormat record, written to *out only on status 0.
int ImageFormatValue(UINT command, UINT* out) const {
  UINT value = 0;
  int status = Command(&TnEntryPoints::tn_ImageFormat, command, &value);
  if (status == 0) Store(out, value);
  return status;
}

// The first resampling factor whose bit is set in the subsampling or binning mask; vertical bits
// are the horizontal ones shifted right by one.
int ResampleFactor(int shift) const;
