// Control interface of the camera simulator, for tests and tools. These functions are exported by
// the simulator's Tarn_api_64.dll beside the camera library's own entry points; a program reaches
// them by linking the simulator's import library or through GetProcAddress.
#pragma once

#include <windows.h>

#ifdef TARN_SIM_BUILD
#define SIMCTL_API extern "C" __declspec(dllexport)
#else
#define SIMCTL_API extern "C" __declspec(dllimport)
#endif

// Replaces all cameras with the default scenario (or the one named by TARN_SIM_SCENARIO), and
// clears call counts, the call log, pending injected statuses and the protocol violations.
// Returns 0.
SIMCTL_API int simctl_ResetScenario(void);

// Replaces the scenario with the given text (format in sim/README.md). Returns 0, or -1 with a
// message for simctl_GetLastError; a refused scenario leaves the current one in place.
SIMCTL_API int simctl_LoadScenario(const char* text);
SIMCTL_API int simctl_LoadScenarioFile(const char* path);
SIMCTL_API const char* simctl_GetLastError(void);

// Adds one camera described by the keys of a [camera] section; returns 0 or -1.
SIMCTL_API int simctl_AddCamera(const char* keys);
// Removes the camera with this camera id (an open handle to it stops working). Returns 0 or -1.
SIMCTL_API int simctl_RemoveCamera(DWORD cameraId);
SIMCTL_API int simctl_GetCameraCount(void);

// The value tn_GetDLLVersion reports: major << 24 | minor << 16 | build.
SIMCTL_API void simctl_SetVersion(DWORD version);

// The next `count` calls of the named entry point return `status` without doing anything.
SIMCTL_API int simctl_InjectStatus(const char* entryPoint, int count, int status);
// The same after the next `skip` calls of that entry point have run normally.
SIMCTL_API int simctl_InjectStatusAfter(const char* entryPoint, int skip, int count, int status);
// Like simctl_InjectStatusAfter for the calls whose first argument after the camera handle (the
// command, mode or value; for an entry point without a camera handle its first argument) equals
// `firstArgument`: only they count toward `skip` and `count` and answer `status`; other calls run
// normally. An integer argument is compared as an int; a double one (the frame rate of
// tn_SetFrameRate, the exposure of tn_SetExposureTime) truncated toward zero, so 25.0 and 25.9
// match 25, and the current-value query 32768.0 matches 32768. Injections for other arguments of
// the same entry point wait beside it; a new one for the same argument replaces it, and a count of
// 0 drops it. -1 for an unknown entry point, one without such a number argument (tn_InitCamera,
// for one), or a negative skip or count.
SIMCTL_API int simctl_InjectStatusWhere(const char* entryPoint, int firstArgument, int skip, int count, int status);
// The same for the calls that set something rather than ask, whatever their argument: of a mode
// entry point (a camera handle and one int, as tn_SetColorMode and tn_SetPixelClock) every value
// below 0x8000; of tn_SetFrameRate and tn_SetExposureTime every value but the queries 32768.0 and
// 32769.0; of tn_AOI the commands 1, 3, 5, 48 and 50; of tn_ImageFormat command 3. -1 for other
// entry points. One such injection per entry point waits beside those of simctl_InjectStatusWhere.
// A call that several conditional injections match counts toward each; it answers the status of
// the one set first that has skipped its calls. An injection of simctl_InjectStatus(After) counts
// every call and takes precedence; all are dropped by simctl_ResetScenario.
SIMCTL_API int simctl_InjectStatusOnSet(const char* entryPoint, int skip, int count, int status);
// The next `count` calls of the named entry point end inside the library in a C++ exception, as
// when it runs out of memory. No exception leaves the library: such a call answers -1, as every
// entry point and control function does that caught one.
SIMCTL_API int simctl_InjectException(const char* entryPoint, int count);

// Calls per entry point since the last reset, and the ordered call log, one line per call:
// "tn_Name(arg, arg, ...)" with a trailing " -> status" once the call returned. Returns the
// number of bytes needed including the terminating NUL; copies as much as fits.
SIMCTL_API int simctl_GetCallCount(const char* entryPoint);
SIMCTL_API int simctl_GetCallLog(char* buffer, int size);
SIMCTL_API void simctl_ClearCallLog(void);
SIMCTL_API void simctl_SetCallLogEnabled(int enabled);

// Number of cameras currently opened through tn_InitCamera.
SIMCTL_API int simctl_GetOpenCameraCount(void);

// ---- Acquisition: image memories, live capture, events and frames -------------------------------
// Functions naming a camera by camera id return 0 on success and -1 (with a message for
// simctl_GetLastError) when there is no such camera or the request does not fit its state.

// Sets what the next frames look like: colour mode, image size (the AOI keeps its position) and
// frame rate, and the trigger mode (0 free-running, else one frame per trigger).
SIMCTL_API int simctl_ConfigureLive(DWORD cameraId, int colorMode, int width, int height, double framesPerSecond,
                                    int triggerMode);
// Image memories currently allocated for the camera, or for all cameras with camera id 0; -1 for
// an unknown camera.
SIMCTL_API int simctl_GetImageMemCount(DWORD cameraId);
// Frames the camera completed into a memory since it was opened; -1 for an unknown camera.
SIMCTL_API long long simctl_GetFrameCount(DWORD cameraId);
// Cameras whose frame thread runs.
SIMCTL_API int simctl_GetLiveCameraCount(void);
// Unplugging ends live capture, signals the removal event (128) and makes the camera's calls
// fail; replugging signals the device-reconnected event (9). Open handles stay valid.
SIMCTL_API int simctl_UnplugCamera(DWORD cameraId);
SIMCTL_API int simctl_ReplugCamera(DWORD cameraId);
// The next `count` frames fail to transfer: each signals the transfer-failed event (8) instead of
// completing a memory.
SIMCTL_API int simctl_InjectTransferFailures(DWORD cameraId, int count);
// A paused camera produces no frames (live capture goes on); resuming starts a new frame period.
SIMCTL_API int simctl_SetFramesPaused(DWORD cameraId, int paused);
// `count` hardware trigger pulses; -1 unless the camera captures live with a trigger mode set.
SIMCTL_API int simctl_HardwareTrigger(DWORD cameraId, int count);
// 1: every frame rewrites every byte of its memory (a moving pattern); 0: only the frame stamp.
SIMCTL_API int simctl_SetFullWrite(DWORD cameraId, int fullWrite);
// Blocks until the camera has completed at least `frames` frames since it was opened (the count of
// simctl_GetFrameCount), woken by each completed frame. Returns 0, or -1 after `timeoutMs` or for an
// unknown camera. Not for frame hooks or other callers that hold the library's lock.
SIMCTL_API int simctl_WaitForFrames(DWORD cameraId, long long frames, DWORD timeoutMs);

// ---- Automatic features ----
// Runs the per-frame step of the automatics `frames` times on the camera with this camera id, as
// if it had produced that many live frames: the exposure, gains and frame rate that a switched-on
// automatic controls move toward their targets. Returns 0, or -1 for an unknown camera.
SIMCTL_API int simctl_StepAutomatics(DWORD cameraId, int frames);
// The live configuration the automatics change: exposure in ms, frame rate, and the gain of
// channel 0 to 3 (master, red, green, blue). Return 0, or -1 for an unknown camera or channel.
SIMCTL_API int simctl_GetLiveExposure(DWORD cameraId, double* exposureMs, double* frameRate);
SIMCTL_API int simctl_GetLiveGain(DWORD cameraId, int channel, int* gain);

// ---- Delivery latency and pacing ----
// The performance-counter time at which the camera completed frame `frameNumber` (the number of
// its frame stamp), for one of its last 1024 frames. Returns 0, or -1 for an unknown camera or a
// frame not (or no longer) recorded.
SIMCTL_API int simctl_GetFrameCompletionTime(DWORD cameraId, unsigned long long frameNumber, LONGLONG* counter);
// The performance-counter time at which such a frame was due: free-running frames follow a schedule
// of absolute deadlines one frame period apart. -1 also for a frame released by a trigger or a freeze.
SIMCTL_API int simctl_GetFrameDeadline(DWORD cameraId, unsigned long long frameNumber, LONGLONG* counter);

// The next copy of a locked image memory (tn_CopyImageMem after tn_LockSeqBuf) sets `entered` and
// waits for `release` before it copies, outside the library's lock; the gate is then gone. Both
// handles stay the caller's; release null clears a gate that no copy has passed yet.
SIMCTL_API int simctl_SetCopyGate(HANDLE entered, HANDLE release);
// The next call of the named entry point, by any thread, sets `entered` and waits for `release`
// before it is counted, logged or run, outside the library's lock; the gate is then gone. Every
// call counts, queries too (tn_CaptureVideo asked whether live video runs). One gate per entry
// point: a new one replaces a gate not yet passed, release null clears it. Both handles stay the
// caller's. -1 for an unknown entry point.
SIMCTL_API int simctl_SetCallGate(const char* entryPoint, HANDLE entered, HANDLE release);

// ---- Inspection: a camera's state and what clients did wrong ------------------------------------

// A rectangle of the camera: position and size in image pixels.
typedef struct SimRect {
  INT x;
  INT y;
  INT width;
  INT height;
} SimRect;

// What simctl_GetCameraState reports, 368 bytes, the last 4 of them padding. The caller sets
// `size` to sizeof(SimCameraState) of its header; later versions only append fields and fill no
// more than `size` bytes, so a caller of an earlier version's 144 bytes (up to activeMemoryId),
// 168 bytes (up to storedParameterSet) or 232 bytes (up to autoWbSpeed) gets those.
typedef struct SimCameraState {
  DWORD size;
  INT open;     // 1 while opened through tn_InitCamera
  INT plugged;  // 0 after simctl_UnplugCamera
  INT live;     // 1 while live capture runs (from tn_CaptureVideo to the stop)
  INT colorMode;
  INT triggerMode;    // 0: free-running
  double frameRate;   // the set frame rate, frames per second
  double exposureMs;  // the set exposure, milliseconds
  SimRect imageAoi;
  SimRect autoBrightnessAoi;  // measurement areas of the automatics (tn_AOI 48 and 50)
  SimRect autoWbAoi;
  INT pixelClock;   // MHz
  INT subsampling;  // mode masks of tn_SetSubSampling and tn_SetBinning
  INT binning;
  INT ropEffects;  // raster-operation effect bits switched on
  INT masterGain;  // 0 to 100
  INT redGain;
  INT greenGain;
  INT blueGain;
  INT blackLevelMode;  // 0 manual, 1 automatic
  INT blackLevelOffset;
  INT imageMemoryCount;   // image memories allocated or registered
  INT sequenceCount;      // memories in the capture sequence
  INT lockedMemoryCount;  // memories locked with tn_LockSeqBuf
  INT activeMemoryId;     // chosen with tn_SetImageMem; 0 while none
  // Since 168 bytes.
  INT gamma;     // hundredths: 100 = 1.0
  INT autoGain;  // 1 while the library's automatic gain, shutter, white balance or frame rate is on
  INT autoShutter;
  INT autoWhiteBalance;
  INT autoFrameRate;
  INT storedParameterSet;  // 1 while the camera holds a stored parameter set (tn_ParameterSet 1 and 3)
  // Since 232 bytes: gain boost, the sensor's automatics and the library's automatics' parameters.
  double autoBrightnessMaxExposureMs;  // 0: no limit
  INT gainBoost;                       // 0 off, 1 on
  INT sensorAutoGain;                  // 1 while the sensor's automatic gain, shutter or frame rate is on
  INT sensorAutoShutter;
  INT sensorAutoFrameRate;
  INT gainPhotometryMode;  // the photometry modes of the sensor's automatic gain and shutter
  INT shutterPhotometryMode;
  INT autoBrightnessReference;
  INT autoBrightnessMaxGain;
  INT autoBrightnessSpeed;
  INT autoWbOffsetRed;
  INT autoWbOffsetBlue;
  INT autoWbRangeMin;
  INT autoWbRangeMax;
  INT autoWbSpeed;
  // Since 368 bytes: trigger burst and debounce, flash, I/O lines and notification messages;
  INT burstSize;
  INT triggerDebounceMode;
  INT triggerDebounceDelay;
  INT flashMode;   // strobe mode with the GPIO port bits that carry the flash
  INT flashDelay;  // microseconds
  INT flashDuration;
  INT ioMask;          // lines switched to output
  INT gpioState;       // levels of the GPIO lines
  INT messageKinds;    // kinds a window gets notification messages for (tn_EnableMessage)
  INT messagesPosted;  // notification messages posted since the camera was opened
  // the sensor's white balance, contrast and backlight, anti-flicker, scene preset, image
  // stabilisation and face detection;
  double autoContrast;         // the contrast value; automatic contrast is on while it is not 50
  INT sensorAutoWhiteBalance;  // 0 off, else 1 or the white-balance mode
  INT autoBacklight;           // 0 off, 1 on
  INT antiFlickerMode;
  INT scenePreset;
  INT imageStabilization;      // 0 off, 1 on
  INT faceDetection;           // 0 off, 1 on
  INT faceDetectionSuspended;  // 0 or 1
  INT facesReported;           // the faces detection reports now (tn_FaceDetection 11)
  // the colour and image-processing values, focus and digital zoom.
  double zoomFactor;
  INT colorTemperature;  // kelvin
  INT rgbModel;
  INT saturation;
  INT sharpness;
  INT edgeEnhancement;
  INT awbType;  // the automatic white balance's kind and RGB colour model (tn_AutoParameter)
  INT awbRgbModel;
  INT autoFocus;  // 1 while the automatic focus is on
  INT focusPosition;
  INT focusStatus;  // 1 once the automatic focus has found the sharpest position
  INT lutEnabled;   // 1 while the camera's lookup table is on
} SimCameraState;

// Fills *state for the camera with this camera id: an earlier version's 144, 168 or 232 bytes for
// a `size` of 144, 168 or 232, else the whole record, and `size` then says how much was filled. Changes
// nothing, and is neither counted nor logged as a call. Returns 0, or -1 for an unknown camera, a
// null state or another size smaller than this header's record.
SIMCTL_API int simctl_GetCameraState(DWORD cameraId, SimCameraState* state);

// Protocol violations since the last simctl_ResetScenario: changes a client made to a camera while
// it captured live that the camera's library forbids or that corrupt the capture. A memory the
// camera writes into (one of the sequence; without a sequence the active memory) freed; the colour
// mode changed; the image size changed (tn_AOI commands 1 and 5; moving the AOI is allowed); an
// image format selected that changes the size or the resampling; the subsampling, binning or
// sensor scaler changed. Such a call goes on as it would if the camera were not live, unless the
// camera has `live_reconfigure = refuse`: then it answers -1 and changes nothing. Returns the count
// of the camera with this camera id, or of all cameras with camera id 0 (a removed camera's count
// stays); copies the text of the last one (as much as fits, NUL-terminated; "" when there is none)
// to `lastViolation` when it is not null.
SIMCTL_API int simctl_GetProtocolViolations(DWORD cameraId, char* lastViolation, int size);
