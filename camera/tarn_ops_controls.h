// CTarn operations (included inside the class): image controls, trigger, flash and input/output.

// Sensor-based tests read the sensor information cache; they do not query the camera.
bool IsRestrictedSensor() const;
bool IsHorizontalFlipSupported() const;
bool IsInputOutputSensor() const;

// Gains, 0 to 100 per channel; a channel the sensor lacks reads -1 and is sent as -1.
int GetMasterGain() const;
int GetRedGain() const;
int GetGreenGain() const;
int GetBlueGain() const;
int GetDefaultGains(INT* master, INT* red, INT* green, INT* blue) const;  // always 0
int SetGains(INT master, INT red, INT green, INT blue) const;
bool IsGainBoostSupported() const;
int GetGainBoost() const;
int SetGainBoost(INT mode) const;
// Hardware gain factors; the walk over the channels ends at the first channel answering -1.
int GetGainFactors(INT* master, INT* red, INT* green, INT* blue) const;
int SetGainFactors(INT master, INT red, INT green, INT blue) const;
int GetDefaultGainFactors(INT* master, INT* red, INT* green, INT* blue) const;
// code 0x800C to 0x800F: the factor the master, red, green or blue channel would give for value.
int QueryGainFactor(INT code, INT value, INT* result) const;

// Black level.
bool IsAutoBlackLevelSupported() const;
bool IsBlackLevelOffsetSupported() const;
int GetBlackLevelMode() const;
int GetBlackLevelOffset() const;
int GetDefaultBlackLevelOffset() const;
// -1 keeps the current mode or offset.
int SetBlackLevel(INT mode, INT offset) const;

// Gamma, brightness and contrast (the last two are not offered by the camera: always 155).
int GetGamma() const;
int SetGamma(INT value) const;
bool IsHardwareGammaSupported() const;
int GetHardwareGamma() const;
int SetHardwareGamma(INT value) const;
int GetBrightness() const;
int SetBrightness(INT value) const;
int GetContrast() const;
int SetContrast(INT value) const;

// Edge enhancement and colour correction.
int GetEdgeEnhancement() const;
int SetEdgeEnhancement(INT value) const;
int EdgeEnhancement(UINT command, void* parameter, UINT size) const;
int IsColorCorrectionSupported() const;  // 1 or 0; -1 without camera
int GetColorCorrection() const;
int SetColorCorrection(INT mode, double* factor) const;
bool IsColorCorrectionOn() const;

// Mirroring: raster-operation effects 8 (top to bottom) and 64 (left to right).
int GetRopEffect() const;
int SetRopEffect(INT effect, INT on) const;
// Bit 3 of flags switches the top-to-bottom mirror, bit 6 the left-to-right one.
int SetFlipFlags(INT flags) const;

// Colour converter and camera lookup table.
int GetColorConverter(INT colorMode, INT* current, INT* defaultConverter, INT* supported) const;
int SetColorConverter(INT colorMode, INT converter) const;
int GetCameraLUT(UINT command, UINT count, double* red, double* green, double* blue) const;
int SetCameraLUT(UINT command, UINT count, double* red, double* green, double* blue) const;

// Hot pixels and device features.
int HotPixel(UINT command, void* parameter, UINT size) const;
int IsHotPixelCorrectionSupported() const;  // 0 supported, 155 not, or the failing status
bool IsHotPixelCorrectionOn() const;
// A threshold of 0 keeps the camera's current threshold.
int SetBadPixelCorrection(INT mode, INT threshold) const;
int DeviceFeature(UINT command, void* parameter, UINT size) const;

// Trigger. alt also accepts the single-bit edge modes 0x10 and 0x20.
int GetExternalTrigger() const;
// The level of the trigger input, 0 or 1; -1 when it cannot be read.
int GetTriggerInputStatus() const;
int SetExternalTrigger(INT mode) const;
bool IsFallingEdgeTriggerSupported(bool alt) const;
bool IsRisingEdgeTriggerSupported(bool alt) const;
bool IsSoftwareTriggerSupported() const;
// Whether `mode` is a trigger kind this camera has: a pair mode, or an edge's single-bit mode
// where the camera reports that bit.
bool IsTriggerModeAvailable(INT mode) const;
int Trigger(UINT command, void* parameter, UINT size) const;

// Flash strobe and its timing, in microseconds.
int GetFlashStrobe() const;
int SetFlashStrobe(INT mode, INT line) const;
int SetFlashDelay(INT delay, INT duration) const;
int GetFlashDelayMin() const;
int GetFlashDelayMax() const;
int GetFlashDelayInc() const;
int GetFlashDurationMin() const;
int GetFlashDurationMax() const;
int GetFlashDurationInc() const;
// global: the window in which the flash covers the global exposure.
int GetFlashDelay(bool global) const;
int GetFlashDuration(bool global) const;
int GetGlobalFlashDelays(ULONG* delay, ULONG* duration) const;
int GetSupportedFlashGpioPorts(INT* mask) const;
int EnableFlashGpioPort(INT bit) const;

// Digital input/output lines.
int GetIoMask() const;
// The lines that can be inputs / outputs; -1 when the camera cannot say.
int GetIoInputsSupported() const;
int GetIoOutputsSupported() const;
int SetIoMask(INT mask) const;
bool IsGpioSupported() const;
int GetGpio() const;
int SetGpio(INT value) const;
