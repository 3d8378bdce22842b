// CTarn operations (included inside the class): features.
// Each family checks its support first: 155 (false) when the library or the camera lacks it,
// 1 without a camera. Outputs are written only on status 0 unless stated.

// Focus.
bool IsFocusCapable(DWORD mask) const;
bool IsAutoFocusSupported() const;
bool IsManualFocusSupported() const;
bool IsAutoFocusEnabled() const;
int SetAutoFocusEnabled(bool on) const;
int SetAutoFocus(int on) const;    // on when its low byte is 1
int GetAutoFocus(bool* on) const;  // *on written whatever the status of the read
int GetAutoFocusStatus(INT* status) const;
int TriggerAutoFocusOnce() const;
int GetAutoFocusRange(INT* range) const;
int SetAutoFocusRange(INT range) const;
int GetManualFocus(INT* focus) const;
int SetManualFocus(INT focus) const;
int GetManualFocusRange(INT* min, INT* max, INT* increment) const;
// Zone operations need only an open camera; rectangles have exclusive right and bottom.
int GetAutoFocusZone(RECT* zone) const;
int SetAutoFocusZone(const RECT& zone) const;
int GetDefaultAutoFocusZone(RECT* zone) const;
int GetAutoFocusZonePosMin(POINT* pair) const;
int GetAutoFocusZonePosMax(POINT* pair) const;
int GetAutoFocusZonePosInc(POINT* pair) const;
int GetAutoFocusZoneSizeMin(POINT* pair) const;
int GetAutoFocusZoneSizeMax(POINT* pair) const;
int GetAutoFocusZoneSizeInc(POINT* pair) const;
// Weight lists of count values; a negative or oversized count is refused with -1.
int GetAutoFocusZoneWeights(INT count, INT* weights) const;
int SetAutoFocusZoneWeights(INT count, const INT* weights) const;
int GetDefaultAutoFocusZoneWeights(INT count, INT* weights) const;
int GetAutoFocusZoneWeightCount(INT* count) const;

// Face detection.
bool IsFaceDetectionCapable(DWORD mask) const;
bool IsFaceDetectionSupported() const;
bool IsFaceDetectionEnabled() const;
bool IsFaceDetectionSuspended() const;
bool IsSearchAngleEnabled() const;
int SetFaceDetectionEnabled(bool on) const;
int SetFaceDetectionSuspended(bool on) const;
int SetSearchAngleEnabled(bool on) const;
int GetSearchAngle(INT* angle) const;
int SetSearchAngle(INT angle) const;
int GetFaceList(void* list, UINT size) const;
int GetNumFaces(INT* count) const;
int GetMaxNumFaces(INT* count) const;
int GetMaxNumOverlays(INT* count) const;
int SetMaxNumOverlays(INT count) const;
int GetOverlayLineWidth(INT* width) const;
int SetOverlayLineWidth(INT width) const;
int GetFaceDetectionResolution(INT* width, INT* height) const;

// Image stabilisation.
bool IsImageStabilizationSupported() const;
bool IsImageStabilizationEnabled() const;
int SetImageStabilizationEnabled(bool on) const;

// Digital zoom.
bool IsDigitalZoomSupported() const;
int GetNumZoomFactors(INT* count) const;  // *count is 0 first
int GetZoomFactors(double* factors, UINT size) const;
int GetZoomFactor(double* factor) const;
int SetZoomFactor(double factor) const;
int GetDefaultZoomFactor(double* factor) const;
int GetZoomFactorRange(double* min, double* max, double* increment) const;

// Scene presets, sharpness and saturation: outputs are 0 first.
bool IsScenePresetSupported() const;
int GetSupportedScenePresets(INT* presets) const;
int SetScenePreset(INT preset) const;
int GetScenePreset(INT* preset) const;
int GetDefaultScenePreset(INT* preset) const;
bool IsSharpnessSupported() const;
int GetSharpness(INT* value) const;
int SetSharpness(INT value) const;
int GetSharpnessRange(INT* min, INT* max, INT* increment) const;
int GetDefaultSharpness(INT* value) const;
bool IsSaturationSupported() const;
int GetSaturation(INT* value) const;
int SetSaturation(INT value) const;
int GetSaturationRange(INT* min, INT* max, INT* increment) const;
int GetDefaultSaturation(INT* value) const;

// Colour temperature, RGB model and lens shading.
bool IsRgbModelSupported() const;
int SetRgbModel(INT model) const;
int GetRgbModel(INT* model) const;
int GetSupportedRgbModels(INT* models) const;
int GetDefaultRgbModel(INT* model) const;
bool IsColorTemperatureSupported() const;
int SetColorTemperature(INT kelvin) const;
int GetColorTemperature(INT* kelvin) const;
int GetColorTemperatureRange(INT* min, INT* max, INT* increment) const;
int GetDefaultColorTemperature(INT* kelvin) const;
int SetLensShadingModel(INT model) const;
int GetLensShadingModel(INT* model) const;
int GetSupportedLensShadingModels(INT* models) const;
int GetDefaultLensShadingModel(INT* model) const;
// The object's own RGB-model setting; no library call.
INT GetRgbModelSetting() const { return m_rgbModelSetting; }
void SetRgbModelSetting(INT setting) { m_rgbModelSetting = setting; }

// Trigger debounce.
bool IsTriggerDebounceSupported() const;
int SetTriggerDebounceMode(INT mode) const;
int GetTriggerDebounceMode(INT* mode) const;
int GetSupportedTriggerDebounceModes(INT* modes) const;
int GetDefaultTriggerDebounceMode(INT* mode) const;
int SetTriggerDebounceDelay(INT delay) const;
int GetTriggerDebounceDelay(INT* delay) const;
int GetTriggerDebounceDelayRange(INT* min, INT* max, INT* increment) const;
int GetDefaultTriggerDebounceDelay(INT* delay) const;
