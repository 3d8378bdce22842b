/*
 * Runs slot 1's filter through its lifetimes and looks into the registry between them. Key paths
 * come from the filter's own Settings functions, and the registry is opened afresh on each read,
 * so a test sees what is there at that moment. Create fills the shared slot, through which tests
 * set and observe the camera; Release empties it, and what the lifetime saved can be read after
 * that.
 */
#include "tests/settings/settings_fixture.h"

#include "filter/slot_settings.h"
#include "tests/support/pin_types.h"
#include "tools/graphkit/graph_helpers.h"

namespace settings_test {
namespace {

std::string SlotKey() {
  char deviceKey[kDeviceKeyBufferSize];
  SettingsDeviceKey(1, deviceKey);
  char key[MAX_PATH];
  SettingsSlotKey(deviceKey, key, sizeof(key));
  return key;
}

// Adds the values of one key, then calls itself for each subkey. A key that cannot be opened adds
// nothing, so a slot without settings gives an empty tree.
void Collect(HKEY parent, const std::string& path, StoredTree* tree) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  char name[256];
  BYTE data[64];
  for (DWORD index = 0;; ++index) {
    // The call overwrites both sizes with the lengths it found, so they are set to the full
    // buffers again on each turn.
    DWORD nameSize = sizeof(name), dataSize = sizeof(data), type = 0;
    if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    (*tree)[path + "\\" + name] = RawValue{type, std::vector<BYTE>(data, data + dataSize)};
  }
  std::vector<std::string> children;
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof(name);
    if (RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    children.push_back(name);
  }
  RegCloseKey(key);
  for (const std::string& child : children) Collect(parent, path + "\\" + child, tree);
}

}  // namespace

std::string GroupKey(const char* group, const char* sensor) {
  char deviceKey[kDeviceKeyBufferSize];
  SettingsDeviceKey(1, deviceKey);
  char key[MAX_PATH];
  SettingsGroupKey(deviceKey, sensor, group, key, sizeof(key));
  return key;
}

// The DWORD is widened without a sign, so 0xFFFFFFFF gives 4294967295 and -1 stays free for
// "missing". Any type is accepted by the read and then checked here; a value longer than four
// bytes already fails the read.
long long Stored(const char* group, const char* name, const char* sensor) {
  DWORD value = 0, type = 0, size = sizeof(value);
  if (RegGetValueA(HKEY_CURRENT_USER, GroupKey(group, sensor).c_str(), name, RRF_RT_ANY, &type, &value, &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(value))
    return -1;
  return value;
}

void StoreRaw(const char* group, const char* name, DWORD type, const void* data, DWORD size, const char* sensor) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, GroupKey(group, sensor).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS) << name;
  RegCloseKey(key);
}

void StoreDword(const char* group, const char* name, DWORD value, const char* sensor) {
  StoreRaw(group, name, REG_DWORD, &value, sizeof(value), sensor);
}

StoredTree StoredValues() {
  StoredTree tree;
  const std::string root = SlotKey();
  Collect(HKEY_CURRENT_USER, root, &tree);
  StoredTree relative;
  // Cuts off the slot's key and the backslash after it, leaving for example
  // "SIM1300C\Gain\Master".
  for (const auto& entry : tree) relative[entry.first.substr(root.size() + 1)] = entry.second;
  return relative;
}

const VIDEOINFOHEADER& HeaderOf(const AM_MEDIA_TYPE& type) {
  return *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}
VIDEOINFOHEADER& HeaderOf(AM_MEDIA_TYPE& type) { return *reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat); }

CMediaType SlotFilter::Format() const {
  AM_MEDIA_TYPE* type = nullptr;
  if (config == nullptr || config->GetFormat(&type) != S_OK) return CMediaType();
  // GetFormat hands over a block that the caller must free, hence the delete once the result is
  // built from it.
  CMediaType format(*type);
  DeleteMediaType(type);
  return format;
}

CMediaType SlotFilter::ListedAt(const GUID& subtype, LONG width, LONG height, REFERENCE_TIME frameTime) const {
  for (CMediaType type : testing_support::ListedTypes(config.Get())) {
    if (!IsEqualGUID(type.subtype, subtype)) continue;
    HeaderOf(type).bmiHeader.biWidth = width;
    HeaderOf(type).bmiHeader.biHeight = height;
    HeaderOf(type).AvgTimePerFrame = frameTime;
    return type;
  }
  ADD_FAILURE() << "no listed type of the subtype";
  return CMediaType();
}

void SettingsTest::TearDown() {
  Release();
  CaptureFilterTest::TearDown();
}

void SettingsTest::UseScenario(const std::string& scenario) {
  m_scenario = scenario;
  LoadScenario(scenario);
}

void SettingsTest::Create() {
  ASSERT_EQ(testing_support::CreateSlot(1, slot.filter), S_OK);
  ASSERT_TRUE(SUCCEEDED(graphkit::FindPin(slot.filter.Get(), PINDIR_OUTPUT, slot.pin.GetAddressOf())));
  ASSERT_EQ(slot.pin.As(&slot.config), S_OK);
  ASSERT_EQ(slot.filter.As(&slot.procAmp), S_OK);
  ASSERT_EQ(slot.filter.As(&slot.cameraControl), S_OK);
  ASSERT_EQ(slot.filter.As(&slot.videoControl), S_OK);
  ASSERT_EQ(slot.filter.As(&slot.tarnPin), S_OK);
}

// Assigning an empty SlotFilter drops every interface pointer at once. The filter goes only with
// its last reference, so a test must first let go of pointers it holds itself.
void SettingsTest::Release() { slot = SlotFilter(); }

void SettingsTest::ResetCameras() {
  if (m_scenario.empty())
    ASSERT_EQ(simctl_ResetScenario(), 0);
  else
    LoadScenario(m_scenario);
}

// Resetting the cameras before the release would save their defaults over the settings; creating
// the filter before the reset would let it find them still in the camera.
void SettingsTest::NextLifetime() {
  Release();
  ResetCameras();
  Create();
}

}  // namespace settings_test
