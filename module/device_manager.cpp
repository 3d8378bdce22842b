// The Capture Device Manager's camera list, rows and per-position answers.
#include "module/device_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "filter/slot_ids.h"
#include "module/slot_names.h"

namespace {

// A field filled to its last byte has no terminator, so the length is bounded by the array size.
std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
std::string SerialOf(const TN_CAMERA_INFO& entry) { return Text(entry.SerNo, sizeof(entry.SerNo)); }
std::string ModelOf(const TN_CAMERA_INFO& entry) { return Text(entry.Model, sizeof(entry.Model)); }

// Model "A1" with serial "42" gives "A1_42".
std::string CameraName(const TN_CAMERA_INFO& entry) { return ModelOf(entry) + "_" + SerialOf(entry); }

}  // namespace

// The slot count is clamped at once, so later loops and table lookups can rely on 0 to kSlotCount:
// -1 becomes 0.
CDeviceManager::CDeviceManager(HINSTANCE instance, int slotCount, bool useCameraNames, bool automaticRegister)
    : m_slotCount(std::min(std::max(slotCount, 0), kSlotCount)),
      m_window(nullptr),
      m_instance(instance),
      m_list(nullptr),
      m_slotOrder(false),
      m_useCameraNames(useCameraNames),
      m_automaticRegister(automaticRegister) {}

CDeviceManager::~CDeviceManager() {
  CTarn::FreeCameraList(m_list);
  if (m_camera && m_camera->IsLoaded()) m_camera->UnloadLibrary();
}

// Replaces the list with a fresh one. True means the slot count and the list can be used; false
// leaves the slot count as it was and the reason in the status text.
bool CDeviceManager::ReadCameraList() {
  CTarn::FreeCameraList(m_list);
  m_list = CTarn::AllocCameraList(0);
  // Fixed at the time of reading: toggling automatic registration later does not change what
  // positions mean until the next read.
  m_slotOrder = !m_automaticRegister;
  if (!m_camera) m_camera.reset(new (std::nothrow) CTarn());
  if (!m_camera || m_camera->LoadApiLibrary(kTarnApiLibraryName) != 0) {
    char text[160];
    std::snprintf(text, sizeof(text),
                  "WARNING: Could not load the driver, please verify you have driver %d.%02d.%04d installed before "
                  "using the devices!",
                  3, 70, 0);
    SetStatus(text);
    return false;
  }
  // A count the library cannot give is as unreadable as the list: taken for "no camera", it
  // would make automatic registration remove every slot.
  int count = m_camera->GetNumberOfCameras();
  if (m_list == nullptr || count < 0 || m_camera->GetCameraList(&m_list) != 0) {
    // Keeps the row and position lookups from walking entries of a failed query.
    if (m_list != nullptr) m_list->dwCount = 0;
    SetStatus("WARNING: Could not query a camera list!");
    return false;
  }
  // Automatic mode takes one slot per camera, up to the limit, and leaves the library's order;
  // otherwise the list is sorted for the dialog.
  if (count > 0 && EntryCount() == static_cast<DWORD>(count)) {
    if (m_automaticRegister)
      m_slotCount = std::min(count, kSlotCount);
    else
      SortByCameraId();
    return true;
  }
  if (m_automaticRegister) {
    m_slotCount = 0;
    return true;
  }
  SetStatus("WARNING: wrong count of cameras!");
  return false;
}

// The sort is stable, so among cameras sharing an id the library's first stays first, and the row
// that gets the name is the one EntryAt finds.
void CDeviceManager::SortByCameraId() {
  if (m_list == nullptr) return;
  std::stable_sort(m_list->uci, m_list->uci + m_list->dwCount,
                   [](const TN_CAMERA_INFO& a, const TN_CAMERA_INFO& b) { return a.dwCameraID < b.dwCameraID; });
}

// Gives each slot at least one row. With three slots and camera ids 1, 2, 2 there are four rows:
// slot 1, slot 2 twice, the second without a name, and slot 3 as "N/A". Cameras with ids outside
// the slots are not shown.
void CDeviceManager::RefreshList() {
  m_rows.clear();
  SortByCameraId();
  for (int slot = 1; slot <= m_slotCount; ++slot) {
    int matches = 0;
    for (DWORD i = 0; i < EntryCount(); ++i) {
      const TN_CAMERA_INFO& entry = m_list->uci[i];
      if (entry.dwCameraID != static_cast<DWORD>(slot)) continue;
      std::string name;
      if (matches++ == 0) name = m_useCameraNames ? CameraName(entry) : NumberedDeviceName(slot);
      m_rows.push_back({name, std::to_string(slot), ModelOf(entry), SerialOf(entry)});
    }
    if (matches > 1)
      SetStatus(
          "WARNING: Ambiguous camera id's detected! Please use Tarn Camera Manager to assign unambigous camera "
          "id\x92s.");
    if (matches == 0) m_rows.push_back({NumberedDeviceName(slot), std::to_string(slot), "N/A", "N/A"});
  }
  ShowRows();
}

// Position 1 means the second entry after an automatic read, but the first camera with id 2 in
// slot order. Negative positions are refused first because the cast to DWORD would turn them into
// huge ones.
const TN_CAMERA_INFO* CDeviceManager::EntryAt(int position) const {
  if (position < 0) return nullptr;
  if (!m_slotOrder) return static_cast<DWORD>(position) < EntryCount() ? &m_list->uci[position] : nullptr;
  for (DWORD i = 0; i < EntryCount(); ++i)
    if (m_list->uci[i].dwCameraID == static_cast<DWORD>(position) + 1) return &m_list->uci[i];
  return nullptr;
}

std::string CDeviceManager::NameAt(int position) const {
  const TN_CAMERA_INFO* entry = EntryAt(position);
  return m_useCameraNames && entry != nullptr ? CameraName(*entry) : NumberedDeviceName(position + 1);
}

std::string CDeviceManager::SerialNumberAt(int position) const {
  const TN_CAMERA_INFO* entry = EntryAt(position);
  return entry != nullptr ? SerialOf(*entry) : std::string();
}

int CDeviceManager::DeviceIdAt(int position) const {
  const TN_CAMERA_INFO* entry = EntryAt(position);
  return entry != nullptr ? static_cast<int>(entry->dwDeviceID) : -1;
}

// Works on the list last read, without asking the camera library again; at the upper limit the
// count stays put.
void CDeviceManager::AddDevice() {
  m_slotCount = std::min(m_slotCount + 1, kSlotCount);
  RefreshList();
}

void CDeviceManager::RemoveDevice() {
  m_slotCount = std::max(m_slotCount - 1, 0);
  RefreshList();
}

void CDeviceManager::ToggleCameraNames() {
  m_useCameraNames = !m_useCameraNames;
  RefreshList();
}

// No refresh is needed, since the rows do not depend on this option; it takes effect at the next
// ReadCameraList.
void CDeviceManager::ToggleAutomaticRegister() { m_automaticRegister = !m_automaticRegister; }
