// Filter setup records through the layer's registration helper, straight to the filter mapper.
#include <gtest/gtest.h>

#include <dshow.h>
#include <wrl/client.h>

#include "dshow/server_registration.h"

using Microsoft::WRL::ComPtr;

namespace {

// {6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B6F0}: of no module, registered only here.
const CLSID kNamelessFilter = {0x6a1c3b52, 0x8e0d, 0x4f1b, {0x9c, 0x57, 0x3d, 0x2a, 0x71, 0xe4, 0xb6, 0xf0}};

// The friendly name of the filter's entry in the category; "<none>" when it has no entry.
std::wstring EntryName(REFCLSID category, REFCLSID filter) {
  // COM must already be initialized on the calling thread. The ComPtr locals release their
  // interfaces on every return, so nothing is still held when the test calls CoUninitialize.
  ComPtr<ICreateDevEnum> devices;
  ComPtr<IEnumMoniker> monikers;
  // An empty category makes CreateClassEnumerator succeed with S_FALSE and a null enumerator, so
  // the comparison is with S_OK. A plain FAILED check would let the loop below call through null.
  if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))) ||
      devices->CreateClassEnumerator(category, &monikers, 0) != S_OK)
    return L"<none>";
  ComPtr<IMoniker> moniker;
  // ReleaseAndGetAddressOf drops the previous moniker before Next writes the new one over it.
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IPropertyBag> bag;
    if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&bag)))) continue;
    VARIANT clsid, name;
    VariantInit(&clsid);
    VariantInit(&name);
    CLSID found = {};
    bool match = SUCCEEDED(bag->Read(L"CLSID", &clsid, nullptr)) && clsid.vt == VT_BSTR &&
                 SUCCEEDED(CLSIDFromString(clsid.bstrVal, &found)) && IsEqualCLSID(found, filter);
    std::wstring text = L"<none>";
    if (match) text = SUCCEEDED(bag->Read(L"FriendlyName", &name, nullptr)) && name.vt == VT_BSTR ? name.bstrVal : L"";
    // Both variants are cleared only after text has its own copy of the name, because VariantClear
    // frees the BSTR.
    VariantClear(&clsid);
    VariantClear(&name);
    if (match) return text;
  }
  return L"<none>";
}

TEST(SetupRegistration, ANamelessRecordGetsAnEmptyName) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  const AMOVIESETUP_MEDIATYPE types[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
  WCHAR pinName[] = L"";
  const AMOVIESETUP_PIN pins[] = {{pinName, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, types}};
  // The null filter name is the case under test; the pin's name is an empty string, not null.
  const AMOVIESETUP_FILTER setup = {&kNamelessFilter, nullptr, MERIT_DO_NOT_USE, 1, pins};

  // These are EXPECT checks rather than ASSERT, so a failed one still lets the test go on to
  // unregister the filter and leave COM.
  EXPECT_EQ(RegisterFilterSetup(setup, CLSID_LegacyAmFilterCategory, TRUE), S_OK);
  EXPECT_EQ(EntryName(CLSID_LegacyAmFilterCategory, kNamelessFilter), L"");
  EXPECT_EQ(RegisterFilterSetup(setup, CLSID_LegacyAmFilterCategory, FALSE), S_OK);
  EXPECT_EQ(EntryName(CLSID_LegacyAmFilterCategory, kNamelessFilter), L"<none>");
  CoUninitialize();
}

}  // namespace
