// CTarn operations (included inside the class): opening, identification, the camera list.

int LoadApiLibrary(const char* fileName);
// Opens the camera with this camera id, or device id | 0x8000; closes an open camera first.
int InitCamera(DWORD id, HWND hWnd);
int ExitCamera();
bool IsOpen() const { return m_hCam != 0; }
HCAM Handle() const { return m_hCam; }

const char* GetLastErrorText();
int GetLastErrorCode();
int GetNumberOfCameras();
// Reads the list twice (count, then entries); frees and replaces *list, which the caller owns and
// releases with FreeCameraList.
int GetCameraList(TN_CAMERA_LIST** list);
static TN_CAMERA_LIST* AllocCameraList(DWORD count);
static void FreeCameraList(TN_CAMERA_LIST* list);
// Copies the serial number of the connected device into buffer (at least 16 bytes); always 0.
int GetSerialNumberByDeviceId(DWORD deviceId, char* buffer);
DWORD GetDllVersion() const;

TN_SENSORINFO GetSensorInfo();
TN_CAMINFO GetCameraInfo();
DWORD GetSensorMaxWidth() const { return m_sensorInfo.nMaxWidth; }
DWORD GetSensorMaxHeight() const { return m_sensorInfo.nMaxHeight; }
// 1 when the sensor has a master gain, or red, green and blue gains; 0 otherwise or without a camera.
DWORD IsMasterGainSupported() const;
DWORD AreColorGainsSupported() const;
bool IsMonochromeSensor() const;
bool IsColorSensor() const;
bool IsSensor523();

int ParameterSet(UINT command, void* parameter, UINT size);
int ResetToDefault();
int Configuration(UINT command, void* parameter, UINT size);
int SetDisplayMode(UINT mode);
