// CTarn operations (included inside the class): automatics.

// The code of a feature the library or the camera lacks, usable inside the class (kTnNotSupported).
static constexpr int kTnNotSupportedCode = 155;

// Capability tests: false (0) without a camera, with a library too old or a failing info read.
bool IsAutoShutterSupported() const;
int IsAutoGainSupported() const;          // 2 when supported
int IsAutoWhiteBalanceSupported() const;  // 4 when supported
bool IsAutoFramerateSupported() const;
bool IsSensorAutoShutterSupported() const;
bool IsSensorAutoGainSupported() const;
bool IsSensorAutoGainShutterSupported() const;
bool IsSensorAutoFramerateSupported() const;
bool IsSensorAwbSupported() const;
bool IsAutoContrastSupported() const;
bool IsAutoBacklightSupported() const;
bool IsAntiFlickerSupported() const;

// Software automatics run in the library: no capability gate. Getters answer -1 (-1.0) on failure.
int SetAutoGainEnabled(bool on) const;
bool IsAutoGainEnabled() const;
int SetAutoShutterEnabled(bool on) const;
bool IsAutoShutterEnabled() const;
int SetAutoFramerateEnabled(bool on) const;
bool IsAutoFramerateEnabled() const;
int SetAutoBrightnessReference(int reference) const;
int GetAutoBrightnessReference() const;
int SetAutoBrightnessMaxGain(int gain) const;
int GetAutoBrightnessMaxGain() const;
int SetAutoBrightnessMaxExposure(double ms) const;
double GetAutoBrightnessMaxExposure() const;
int SetAutoBrightnessSpeed(int speed) const;
int GetAutoBrightnessSpeed() const;
int SetAutoWbGainOffsets(int red, int blue) const;  // -1 without a camera
int GetAutoWbGainOffsetRed() const;
int GetAutoWbGainOffsetBlue() const;
int SetAutoWbGainRange(int min, int max) const;  // -1 leaves that end alone; -1 without a camera
int GetAutoWbGainRangeMin() const;
int GetAutoWbGainRangeMax() const;
int SetAutoWbSpeed(int speed) const;
int GetAutoWbSpeed() const;
// The same parameters read in one call each, a pair included: the status (1 without a camera),
// the values written only on status 0.
int ReadAutoBrightnessReference(INT* reference) const;
int ReadAutoBrightnessMaxGain(INT* gain) const;
int ReadAutoBrightnessMaxExposure(double* ms) const;
int ReadAutoBrightnessSpeed(INT* speed) const;
int ReadAutoWbGainOffsets(INT* red, INT* blue) const;
int ReadAutoWbGainRange(INT* min, INT* max) const;
int ReadAutoWbSpeed(INT* speed) const;

// Software white balance (needs the capability).
int SetAutoWhiteBalance(bool on) const;
int SetAutoWhiteBalanceVariant(bool on) const;
bool IsAutoWhiteBalanceEnabled() const;
bool IsAutoWhiteBalanceVariantOn() const;

// Sensor automatics: 155 (false) when the camera lacks the feature; getters write on status 0.
int SetSensorAutoShutterEnabled(bool on) const;
bool IsSensorAutoShutterEnabled() const;
int SetAutoShutterPhotometryMode(int mode) const;
int GetAutoShutterPhotometryMode(INT* mode) const;
int GetDefaultAutoShutterPhotometryMode(INT* mode) const;
int GetSupportedAutoShutterPhotometryModes(INT* modes) const;
int SetSensorAutoGainEnabled(bool on) const;
bool IsSensorAutoGainEnabled() const;
int SetAutoGainPhotometryMode(int mode) const;
int GetAutoGainPhotometryMode(INT* mode) const;
int GetDefaultAutoGainPhotometryMode(INT* mode) const;
int GetSupportedAutoGainPhotometryModes(INT* modes) const;
int SetSensorAutoGainShutterEnabled(bool on) const;
bool IsSensorAutoGainShutterEnabled() const;
int SetSensorAutoFramerateEnabled(bool on) const;
bool IsSensorAutoFramerateEnabled() const;
int SetSensorAwbEnabled(bool on) const;
bool IsSensorAwbEnabled() const;
int SetSensorAwbMode(int mode) const;
int GetSensorAwbMode(INT* mode) const;
int GetSupportedSensorAwbModes(INT* modes) const;

int SetAntiFlickerMode(int mode) const;
int GetAntiFlickerMode(INT* mode) const;
int GetDefaultAntiFlickerMode(INT* mode) const;
int GetSupportedAntiFlickerModes(INT* modes) const;

// Automatic contrast and automatic backlight exclude each other: switching one on while the other
// is on, or while its state cannot be read, is refused (126). Switching one off (backlight off,
// contrast to its default) is never refused for that reason.
int GetAutoContrast(double* contrast) const;
int GetDefaultAutoContrast(double* contrast) const;
int GetAutoContrastRange(double* min, double* max, double* increment) const;
int SetAutoContrast(double contrast) const;
int IsAutoContrastChanged() const;   // 0, 1, or the status of a failed read
int IsAutoBacklightEnabled() const;  // 0, 1, or the status of a failed read
int SetAutoBacklightEnabled(bool on) const;
// The same states with the status apart: *out written only on status 0; a camera without the
// feature reads as off (status 0).
int ReadAutoContrastChanged(bool* changed) const;
int ReadAutoBacklightEnabled(bool* on) const;

int AutoParameter(UINT command, void* parameter, UINT size) const;  // -1 without a camera
