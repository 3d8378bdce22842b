// The test module: the pattern source and its page served through the layer's factory templates
// and registered with the layer's registration helpers.
#include <windows.h>

#include "dshow/class_factory.h"
#include "dshow/module_entry.h"
#include "dshow/server_registration.h"
#include "tests/dshow/testfilter/pattern_page.h"
#include "tests/dshow/testfilter/pattern_source.h"

namespace {

const CFactoryTemplate kTemplateArray[] = {
    {L"Tarn Test Pattern Source", &CLSID_PatternSource, &CPatternSource::CreateInstance, nullptr, &kPatternSourceSetup},
    {L"Tarn Test Pattern Page", &CLSID_PatternPage, &CPatternPage::CreateInstance, nullptr, nullptr},
};
const CFactoryTable kTemplates = {kTemplateArray, 2};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  return DShowModuleEntry(instance, reason, reserved, kTemplates);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return GetClassObjectFromTable(kTemplates, clsid, riid, object);
}

STDAPI DllCanUnloadNow() { return CanUnloadModule(); }

STDAPI DllRegisterServer() { return RegisterAllServers(kTemplates, TRUE); }

STDAPI DllUnregisterServer() { return RegisterAllServers(kTemplates, FALSE); }

// The module's live objects, for tests that watch filters and pins go away.
extern "C" LONG WINAPI PatternObjectCount() { return ActiveObjectCount(); }
