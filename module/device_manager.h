// The Capture Device Manager: chooses how many capture device slots to register and which camera
// each stands for, interactively in a dialog or automatically from the connected cameras, and
// supplies each slot position's friendly name, serial number and device id to registration.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "oslib/service_state.h"

class CDeviceManager {
 public:
  // One row of the dialog's list: which camera a slot opens by camera id.
  struct Row {
    std::string name;
    std::string cameraId;
    std::string model;
    std::string serial;
  };

  CDeviceManager(HINSTANCE instance, int slotCount, bool useCameraNames, bool automaticRegister);
  ~CDeviceManager();

  CDeviceManager(const CDeviceManager&) = delete;
  CDeviceManager& operator=(const CDeviceManager&) = delete;

  // Shows the dialog; 1 when closed by OK, 2 by Cancel.
  int DoModal();
  bool ReadCameraList();
  void RefreshList();

  // By list position (0-based), as registration writes them. After an automatic read position g
  // is the library's g-th camera; after a read for the dialog it is the camera the dialog shows
  // for slot g + 1 (the first with that camera id), so that a slot's name, serial number and
  // device id are those of the camera it opens. No camera: a numbered name, "" and -1.
  std::string NameAt(int position) const;
  std::string SerialNumberAt(int position) const;
  int DeviceIdAt(int position) const;

  int SlotCount() const { return m_slotCount; }
  bool UseCameraNames() const { return m_useCameraNames; }
  bool AutomaticRegister() const { return m_automaticRegister; }
  // The rows RefreshList shows and the last status text, also without a dialog.
  const std::vector<Row>& Rows() const { return m_rows; }
  const std::string& StatusText() const { return m_statusText; }

  // Button and check box handling of the dialog, also used without a window.
  void AddDevice();
  void RemoveDevice();
  void ToggleCameraNames();
  void ToggleAutomaticRegister();

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void SetStatus(const std::string& text);
  void SortByCameraId();
  void ShowRows();
  DWORD EntryCount() const { return m_list ? m_list->dwCount : 0; }
  const TN_CAMERA_INFO* EntryAt(int position) const;

  int m_slotCount;
  HWND m_window;
  HINSTANCE m_instance;
  TN_CAMERA_LIST* m_list;  // owned; freed with CTarn::FreeCameraList
  bool m_slotOrder;        // positions name slots by camera id (the dialog's reading)
  std::unique_ptr<CTarn> m_camera;
  bool m_useCameraNames;
  bool m_automaticRegister;
  std::vector<Row> m_rows;
  std::string m_statusText;
};
