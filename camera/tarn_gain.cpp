// Gains, gain boost and hardware gain factors.
#include "camera/tarn.h"

namespace {

// Channels count master 0, red 1, green 2, blue 3, so the current blue gain is read with 0x8003
// and the default one with 0x8007.
constexpr INT kGainCurrent = 0x8000;  // + channel
constexpr INT kGainDefault = 0x8004;  // + channel
constexpr INT kGainBoostSupported = 2;
constexpr INT kGainBoostCurrent = 0x8008;
// These codes belong to tn_SetHWGainFactor and overlap the gain codes above with other meanings:
// 0x8004 reads a default gain there but sets a factor here.
constexpr INT kFactorCurrent = 0x8000;  // + channel
constexpr INT kFactorSet = 0x8004;      // + channel
constexpr INT kFactorDefault = 0x8008;  // + channel
constexpr INT kFactorQuery = 0x800C;    // + channel

}  // namespace

int CTarn::ChannelGain(int channel) const {
  // The entry point both sets and reads gains; a code of 0x8000 or more in the first argument
  // makes it a read. A closed camera and a missing channel both give -1.
  return m_hCam && HasGainChannel(channel) ? Invoke(&TnEntryPoints::tn_SetHardwareGain, kGainCurrent + channel, 0, 0, 0)
                                           : -1;
}

int CTarn::GetMasterGain() const { return ChannelGain(0); }
int CTarn::GetRedGain() const { return ChannelGain(1); }
int CTarn::GetGreenGain() const { return ChannelGain(2); }
int CTarn::GetBlueGain() const { return ChannelGain(3); }

int CTarn::GetDefaultGains(INT* master, INT* red, INT* green, INT* blue) const {
  INT* outputs[kGainChannelCount] = {master, red, green, blue};
  for (int channel = 0; channel < kGainChannelCount; ++channel)
    Store(outputs[channel],
          HasGainChannel(channel) ? Invoke(&TnEntryPoints::tn_SetHardwareGain, kGainDefault + channel, 0, 0, 0) : -1);
  return 0;
}

int CTarn::SetGains(INT master, INT red, INT green, INT blue) const {
  // One call carries all four channels, so each value goes through GainOrSkip with its channel
  // number first.
  return PassThrough(1, &TnEntryPoints::tn_SetHardwareGain, GainOrSkip(0, master), GainOrSkip(1, red),
                     GainOrSkip(2, green), GainOrSkip(3, blue));
}

bool CTarn::IsGainBoostSupported() const {
  return SupportedBit(&TnEntryPoints::tn_SetGainBoost, kGainBoostSupported, 0) != 0;
}
int CTarn::GetGainBoost() const { return Query(&TnEntryPoints::tn_SetGainBoost, kGainBoostCurrent); }
int CTarn::SetGainBoost(INT mode) const { return PassThrough(1, &TnEntryPoints::tn_SetGainBoost, mode); }

int CTarn::ReadGainFactors(INT firstCode, INT* master, INT* red, INT* green, INT* blue) const {
  if (!m_hCam) return 1;
  INT* outputs[kGainChannelCount] = {master, red, green, blue};
  // Zeroed up front, because a channel whose read gives -1 is not stored below and keeps this 0.
  for (INT* output : outputs) Store(output, 0);
  return ForEachGainChannel([&](int channel) {
    int factor = Invoke(&TnEntryPoints::tn_SetHWGainFactor, firstCode + channel, 0);
    if (factor != -1) Store(outputs[channel], factor);
    return factor;
  });
}

int CTarn::GetGainFactors(INT* master, INT* red, INT* green, INT* blue) const {
  return ReadGainFactors(kFactorCurrent, master, red, green, blue);
}

int CTarn::GetDefaultGainFactors(INT* master, INT* red, INT* green, INT* blue) const {
  return ReadGainFactors(kFactorDefault, master, red, green, blue);
}

int CTarn::SetGainFactors(INT master, INT red, INT green, INT blue) const {
  if (!m_hCam) return 1;
  const INT values[kGainChannelCount] = {master, red, green, blue};
  return ForEachGainChannel([&](int channel) {
    // A value of -1 leaves the channel as it is, and returning 0 keeps the skipped channel from
    // looking like a failed call, which gives -1.
    return values[channel] == -1 ? 0
                                 : Invoke(&TnEntryPoints::tn_SetHWGainFactor, kFactorSet + channel, values[channel]);
  });
}

int CTarn::QueryGainFactor(INT code, INT value, INT* result) const {
  if (!m_hCam) return 1;
  // The code already includes the channel: 0x800E minus 0x800C tests channel 2, green.
  if (!HasGainChannel(code - kFactorQuery)) return kTnNotSupported;
  int factor = Invoke(&TnEntryPoints::tn_SetHWGainFactor, code, value);
  if (factor == -1) return -1;
  Store(result, static_cast<INT>(factor));
  return 0;
}
