// CTarn operations (included inside the class): image geometry, colour mode and timing. None of
// these values is cached: every getter asks the library; only the fast-format flag is stored.

// tn_AOI command codes. Rectangles are (x, y, width, height), pairs (x or width, y or height).
enum : UINT {
  kAoiSetImage = 1,
  kAoiGetImage = 2,
  kAoiSetPos = 3,
  kAoiGetPos = 4,
  kAoiSetSize = 5,
  kAoiGetSize = 6,
  kAoiGetPosMin = 7,
  kAoiGetSizeMin = 8,
  kAoiGetPosMax = 9,
  kAoiGetSizeMax = 16,
  kAoiGetPosInc = 17,
  kAoiGetSizeInc = 18,
  kAoiGetPosAbsoluteX = 19,
  kAoiGetPosAbsoluteY = 20,
  kAoiSetAutoBrightness = 48,
  kAoiGetAutoBrightness = 49,
  kAoiSetAutoWb = 50,
  kAoiGetAutoWb = 51,
};
// tn_ImageFormat command codes.
enum : UINT { kImageFormatCount = 1, kImageFormatList = 2, kImageFormatSet = 3, kImageFormatArbitraryAoi = 4 };
// Marks an absolute position in the position flags of commands 19 and 20.
static constexpr INT kAoiAbsolutePosition = 0x10000000;

// Colour mode and pixel depth. The mode 0xFFFF stands for the camera's current mode.
int GetColorMode() const;
int SetColorMode(int mode);
int GetBitsPerPixel(int mode) const;
int GetBytesPerPixel(int mode) const;

// Image size and position. Getters give -1 without a camera or when the call fails; before
// library 2.2.0 the range and increment getters answer fixed values without a call.
int SetImageAOI(int x, int y, int width, int height);
int SetImagePos(int x, int y);
int SetImageSize(int width, int height);
int GetImagePosX() const;
int GetImagePosY() const;
int GetImagePos(int* x, int* y) const;  // status; both -1 without a camera or on failure
int GetImageWidth() const;
int GetImageHeight() const;
int GetImagePosMinX() const;
int GetImagePosMinY() const;
int GetImageMinWidth() const;
int GetImageMinHeight() const;
int GetImagePosMaxX() const;
int GetImagePosMaxY() const;
int GetImageMaxWidth() const;
int GetImageMaxHeight() const;
int GetImagePosIncX() const;
int GetImagePosIncY() const;
int GetImageWidthInc() const;
int GetImageHeightInc() const;
int GetImagePosAbsoluteX() const;
int GetImagePosAbsoluteY() const;
int GetImageMinWidthChecked() const;   // 1 without a camera
int GetImageMinHeightChecked() const;  // 1 without a camera
// Any tn_AOI command, passed on with the current handle even when no camera is open.
int AOI(UINT command, void* parameter, UINT size);

// AOI rectangles as Windows RECTs (exclusive right and bottom with the current AOI commands),
// with fallbacks to the single-value operations on older libraries; a measurement area set is
// clipped to the image AOI as below. Outputs are zeroed first; null outputs are skipped.
bool IsAoiCommandSetAvailable() const;
int GetAoiRect(UINT command, RECT* rect) const;
int SetAoiRect(UINT command, const RECT& rect);
int AoiGeneric(UINT command, void* parameter, UINT size);
int GetAoiPosIncrement(int* x, int* y) const;
int GetAoiSizeIncrement(int* width, int* height) const;
int GetAoiPosRange(int* minX, int* maxX, int* minY, int* maxY) const;
int GetAoiSizeRange(int* minWidth, int* maxWidth, int* minHeight, int* maxHeight) const;
// Measurement areas of the automatics, clipped to the image AOI before they are sent.
int SetAutoBrightnessAoi(int x, int y, int width, int height);
RECT GetAutoBrightnessAoi() const;  // zero without a camera or on failure
int SetAutoWbAoi(int x, int y, int width, int height);
RECT GetAutoWbAoi() const;
// The same areas as (x, y, width, height): the status (1 without a camera), the values written
// only on status 0.
int ReadAutoBrightnessAoi(INT* x, INT* y, INT* width, INT* height) const;
int ReadAutoWbAoi(INT* x, INT* y, INT* width, INT* height) const;

// Predefined image formats. Counts and values are written only on success.
int GetImageFormatCount(UINT* count) const;
int GetImageFormatList(void* list, UINT size) const;  // 155 when the camera has no formats
int SetImageFormat(UINT formatId);
int GetArbitraryAoiSupported(UINT* value) const;
bool IsArbitraryAoiSupported() const;  // also true when the library does not know the query
int SetImageFormatForSize(int width, int height, bool fast);
// Re-selects the fast 640- or 800-pixel-wide format when the flag is set; always stores the flag.
int ApplyFastFormatFlag(int flag);
int GetFastFormatFlag() const { return m_fastFormatFlag; }

// Subsampling and binning: mode masks, and one capability bit per factor and direction.
int SetSubsampling(int mode);
int GetSubsampling() const;
int SetBinning(int mode);
int GetBinning() const;
int IsSubsamplingV2Supported() const;
int IsSubsamplingV3Supported() const;
int IsSubsamplingV4Supported() const;
int IsSubsamplingV5Supported() const;
int IsSubsamplingV6Supported() const;
int IsSubsamplingV8Supported() const;
int IsSubsamplingV16Supported() const;
int IsSubsamplingH2Supported() const;
int IsSubsamplingH3Supported() const;
int IsSubsamplingH4Supported() const;
int IsSubsamplingH5Supported() const;
int IsSubsamplingH6Supported() const;
int IsSubsamplingH8Supported() const;
int IsSubsamplingH16Supported() const;
int IsBinningV2Supported() const;
int IsBinningV3Supported() const;
int IsBinningV4Supported() const;
int IsBinningV6Supported() const;
int IsBinningH2Supported() const;
int IsBinningH3Supported() const;
int IsBinningH4Supported() const;
int IsBinningH6Supported() const;
int GetSubsamplingTypeFlag() const;
int GetBinningTypeFlag() const;
// The resampling factor of subsampling and binning together; -1 when neither mask can be read.
int GetHorizontalResampleFactor() const;
int GetVerticalResampleFactor() const;
int SetSensorScaler(UINT mode, double factor);
int GetSensorScalerInfo(void* info, int size) const;  // 155: the camera has no sensor scaler

// Timing: pixel clock in MHz, frame times in seconds, frame rates in frames per second, exposure
// in milliseconds.
int GetPixelClock() const;
int SetPixelClock(int value);
int GetPixelClockRange(int* min, int* max, int* defaultValue) const;
int GetUsedBandwidth() const;
int GetFrameTimeRange(double* min, double* max, double* increment) const;
double GetFrameRate() const;
double GetDefaultFrameRate() const;
int SetFrameRate(double fps, double* newFps);
double SetFrameRateAndGet(double fps);
double GetFramesPerSecond() const;
int GetExposureRange(double* min, double* max, double* increment) const;
double GetExposure() const;
double GetDefaultExposure() const;
int SetExposure(double ms, double* newMs);
double SetExposureAndGet(double ms);
int GetTimingDefaults(int* pixelClock, double* fps, double* exposure) const;
