// Class factories over the template table, aggregation, DllCanUnloadNow, and registration of the
// test module's classes and filter in the real prefix registry.
#include <gtest/gtest.h>

#include <string>

#include "tests/dshow/pattern_module.h"

namespace {

using dshow_test::ComTest;
using dshow_test::PatternModule;

// Follows the test module's COM objects from class lookup through the factory to the filter, and
// back to the point where the module may be unloaded. Object and lock counts belong to the module,
// so a reference or lock that one test leaves behind upsets the tests after it in the same
// process. The registration tests write to the registry, look the filter up through the system
// device enumerator and remove the entries again. One test loads TarnCapture.ax and calls its
// exports directly.
class FactoryTest : public ComTest {};

TEST_F(FactoryTest, ClassObjectLookup) {
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternSource, IID_IClassFactory,
                                                reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternPage, IID_IUnknown,
                                                reinterpret_cast<void**>(unknown.GetAddressOf())),
            S_OK);
  // Starts as a non-null value so that the check below proves the failed call cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternSource, IID_IBaseFilter, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // A real class of the system, but not one that this module serves.
  EXPECT_EQ(PatternModule::Get().GetClassObject(CLSID_FilterGraph, IID_IClassFactory, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternSource, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(FactoryTest, LiveObjectsAndServerLocksKeepTheModule) {
  // The baseline: an object or lock left by an earlier test would show here and not as a wrong
  // count further down.
  ASSERT_EQ(PatternModule::Get().CanUnloadNow(), S_OK);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternSource, IID_IClassFactory,
                                                reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  // The factory alone is enough to keep the module.
  EXPECT_EQ(PatternModule::Get().CanUnloadNow(), S_FALSE);
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&filter)), S_OK);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory.Reset();
  // Filter and pin are live objects.
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 2);
  filter.Reset();
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
  // No object is left, so the server lock is the only thing that still holds the module.
  EXPECT_EQ(PatternModule::Get().CanUnloadNow(), S_FALSE);
  // The lock counts for the module, not for the factory that took it, so a second factory can undo
  // it.
  ASSERT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternSource, IID_IClassFactory,
                                                reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory.Reset();
  EXPECT_EQ(PatternModule::Get().CanUnloadNow(), S_OK);
}

// An outer object that aggregates the source and forwards every query to the inner unknown.
class Outer : public IUnknown {
 public:
  // Answers IUnknown itself, because the identity of an aggregate is that of its outer object.
  // Everything else goes to the inner object, whose interfaces count on this one.
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown)) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    return inner->QueryInterface(riid, ppv);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs)); }
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(InterlockedDecrement(&refs)); }
  // Starts at 1 for the test's own hold. Release does not delete at zero, because the object lives
  // on the test's stack.
  volatile LONG refs = 1;
  // Filled in by CreateInstance; until then only IID_IUnknown may be asked for.
  IUnknown* inner = nullptr;
};

TEST_F(FactoryTest, Aggregation) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternSource, IID_IClassFactory,
                                                reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  Outer outer;
  void* refused = nullptr;
  // COM allows an aggregated object to be created only through IID_IUnknown, since the outer
  // object needs the inner one's own unknown to control its lifetime.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IBaseFilter, &refused), E_NOINTERFACE);
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);

  IBaseFilter* filter = nullptr;
  ASSERT_EQ(outer.QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)), S_OK);
  // The inner object's interfaces count their references on the outer object.
  LONG before = outer.refs;
  filter->AddRef();
  EXPECT_EQ(outer.refs, before + 1);
  filter->Release();
  IUnknown* back = nullptr;
  // Asking the inner filter for IUnknown must lead back to the outer object, or the two would look
  // like different objects to a client.
  ASSERT_EQ(filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK);
  EXPECT_EQ(back, static_cast<IUnknown*>(&outer));
  back->Release();
  filter->Release();
  // This pointer has the inner object's own count, so the release destroys that object. The filter
  // pointer has to be released before it.
  outer.inner->Release();
  factory.Reset();
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
}

TEST_F(FactoryTest, CaptureModuleServesNoClassYet) {
  HMODULE module = LoadLibraryW(L"TarnCapture.ax");
  ASSERT_NE(module, nullptr);
  // The step through void* avoids compiler warnings about casts between unlike function types.
  auto getClassObject = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  auto canUnload =
      reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnload, nullptr);
  void* object = nullptr;
  EXPECT_EQ(getClassObject(CLSID_PatternSource, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(canUnload(), S_OK);
  FreeLibrary(module);
}

// A null value name reads the key's default value. A missing key, another value type and a text
// too long for the buffer all give an empty string, which the caller cannot tell from an empty
// value.
std::wstring RegistryString(const wchar_t* key, const wchar_t* value) {
  wchar_t text[MAX_PATH] = L"";
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) return L"";
  return text;
}

bool FilterInCategory(REFCLSID category, REFCLSID filter) {
  ComPtr<ICreateDevEnum> devices;
  if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))))
    return false;
  ComPtr<IEnumMoniker> monikers;
  // An empty category gives S_FALSE and no enumerator, so a test with FAILED would let a null
  // pointer through to the loop.
  if (devices->CreateClassEnumerator(category, monikers.GetAddressOf(), 0) != S_OK) return false;
  ComPtr<IMoniker> moniker;
  // ReleaseAndGetAddressOf drops the previous moniker on each round, which would otherwise leak.
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IPropertyBag> bag;
    if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&bag)))) continue;
    VARIANT value;
    VariantInit(&value);
    // The result is kept until the variant is cleared, so that a match does not return with the
    // string still allocated.
    bool match = false;
    if (SUCCEEDED(bag->Read(L"CLSID", &value, nullptr)) && value.vt == VT_BSTR) {
      CLSID found;
      match = SUCCEEDED(CLSIDFromString(value.bstrVal, &found)) && IsEqualCLSID(found, filter);
    }
    VariantClear(&value);
    if (match) return true;
  }
  return false;
}

TEST_F(FactoryTest, RegistrationWritesAndRemovesClassKeysAndFilter) {
  // Looks up an export of the loaded module by name, so registration goes through the same entry
  // points that an installer calls.
  auto entry = [](const char* name) {
    return reinterpret_cast<HRESULT(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(PatternModule::Get().Handle(), name)));
  };
  const wchar_t kServerKey[] = L"CLSID\\{6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B601}\\InprocServer32";
  ASSERT_EQ(entry("DllRegisterServer")(), S_OK);
  wchar_t modulePath[MAX_PATH];
  GetModuleFileNameW(PatternModule::Get().Handle(), modulePath, MAX_PATH);
  // The key's default value must be the full path of the loaded module, since COM loads the server
  // from there.
  EXPECT_EQ(RegistryString(kServerKey, nullptr), modulePath);
  EXPECT_EQ(RegistryString(kServerKey, L"ThreadingModel"), L"Both");
  EXPECT_EQ(RegistryString(L"CLSID\\{6A1C3B52-8E0D-4F1B-9C57-3D2A71E4B602}", nullptr), L"Tarn Test Pattern Page");
  EXPECT_TRUE(FilterInCategory(CLSID_LegacyAmFilterCategory, CLSID_PatternSource));

  ComPtr<IBaseFilter> created;
  // Goes through the registry instead of the module's own lookup, which proves that the written
  // keys are enough to create the filter.
  EXPECT_EQ(CoCreateInstance(CLSID_PatternSource, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created)), S_OK);
  created.Reset();

  ASSERT_EQ(entry("DllUnregisterServer")(), S_OK);
  EXPECT_EQ(RegistryString(kServerKey, nullptr), L"");
  EXPECT_FALSE(FilterInCategory(CLSID_LegacyAmFilterCategory, CLSID_PatternSource));
  // Removing what is not there is no error.
  EXPECT_EQ(entry("DllUnregisterServer")(), S_OK);
}

TEST_F(FactoryTest, FilterRegistersItsSetupRecordThroughIAMovieSetup) {
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(PatternModule::Get().CreateSource(filter.GetAddressOf()), S_OK);
  ComPtr<IAMovieSetup> setup;
  ASSERT_EQ(filter.As(&setup), S_OK);
  // Here the filter registers itself through its own interface, and only its entry in the category
  // is checked, not the class keys.
  ASSERT_EQ(setup->Register(), S_OK);
  EXPECT_TRUE(FilterInCategory(CLSID_LegacyAmFilterCategory, CLSID_PatternSource));
  ASSERT_EQ(setup->Unregister(), S_OK);
  EXPECT_FALSE(FilterInCategory(CLSID_LegacyAmFilterCategory, CLSID_PatternSource));
}

}  // namespace
