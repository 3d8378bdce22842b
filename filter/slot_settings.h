// A slot's camera settings in the current user's registry: one key per slot and camera model,
// "<driver key>\Device<slot>\Settings\<sensor name>\<group>", every value a REG_DWORD.
//
// The writer saves what the camera answers now; the reader gives it back to a camera of the same
// model. Both run on the caller's thread while the filter is stopped (construction, destruction,
// an application's call) and take no lock of their own: what they change in the filter goes
// through the host, which takes the filter's state lock where the field needs it.
#pragma once

#include <windows.h>

#include <cstddef>

class CTarn;

// What the reader and the writer reach in the filter beyond its camera object.
class ISlotSettingsHost {
 public:
  virtual CTarn* SettingsCamera() const = 0;
  virtual int SettingsSlot() const = 0;
  // The machine-wide vertical-flip option: the camera runs mirrored top to bottom while the
  // filter lives, and stored orientations never carry that mirror.
  virtual bool SettingsFlipVertical() const = 0;
  // The filter's automatic white balance (software or sensor), as IAMVideoProcAmp switches it.
  virtual HRESULT SettingsAutoWhiteBalanceIsSupported(bool* supported) = 0;
  virtual HRESULT SettingsAutoWhiteBalanceEnable(bool on, bool variant) = 0;
  virtual HRESULT SettingsAutoWhiteBalanceGet(bool* on, bool* variant) = 0;
  // The measurement areas that every format change sends to the camera, as (x, y, width, height)
  // in camera coordinates.
  virtual void SettingsSetAutoWbArea(const RECT& area) = 0;
  virtual void SettingsSetAutoBrightnessArea(const RECT& area) = 0;
  // Makes the offered media types those of the camera's current trigger mode, unless the camera
  // takes arbitrary AOIs; under the filter's state lock.
  virtual void SettingsChooseMediaTypeList() = 0;

 protected:
  ~ISlotSettingsHost() = default;
};

// The sensor name as the key uses it: at most 32 characters of the sensor information record.
// False (and an empty name) when the camera gives none, or one that is no single key name
// (backslashes, control characters): such a camera neither loads nor saves.
constexpr size_t kSensorNameBufferSize = 33;
bool SettingsSensorName(CTarn& camera, char (&name)[kSensorNameBufferSize]);

// "Device<slot>", the slot's device key below the driver key.
constexpr size_t kDeviceKeyBufferSize = 16;
void SettingsDeviceKey(int slot, char (&deviceKey)[kDeviceKeyBufferSize]);
// "<driver key>\<device key>\Settings": the settings of every camera model the slot has seen.
// Deleting it gives the slot's next filter the camera as the camera library opens it.
void SettingsSlotKey(const char* deviceKey, char* buffer, size_t size);
// The key of one group: "<driver key>\<device key>\Settings\<sensor name>\<group>".
void SettingsGroupKey(const char* deviceKey, const char* sensorName, const char* group, char* buffer, size_t size);

// RegReadDword and RegWriteDword on HKEY_CURRENT_USER with the group's key: 0 on success.
int RegReadSetting(const char* deviceKey, const char* sensorName, const char* group, const char* valueName,
                   DWORD* value);
int RegWriteSetting(const char* deviceKey, const char* sensorName, const char* group, const char* valueName,
                    DWORD value);

struct SettingsSaveResult {
  bool saved = false;    // false: nothing was written (no usable sensor name, camera not answering)
  int failedWrites = 0;  // values the registry refused; each traced
};

struct SettingsLoadResult {
  bool loaded = false;              // false: nothing was read (no usable sensor name)
  bool orientationApplied = false;  // a stored orientation reached the camera, flip option included
};

// deviceKey is "Device<slot>". Values the camera cannot give now are not written, so what was
// stored for them stays.
SettingsSaveResult SaveSettingsToRegistry(ISlotSettingsHost& host, const char* deviceKey);
// Values missing from the registry, or not a REG_DWORD of four bytes, are skipped.
SettingsLoadResult LoadSettingsFromRegistry(ISlotSettingsHost& host, const char* deviceKey);
