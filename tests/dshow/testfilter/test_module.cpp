// The test module: the pattern source and its page served through the layer's factory templates
// and registered with the layer's registration helpers.
#include <windows.h>

#include "dshow/class_factory.h"
#include "dshow/module_entry.h"
#include "dshow/server_registration.h"
#include "tests/dshow/testfilter/pattern_page.h"
#include "tests/dshow/testfilter/pattern_source.h"

namespace {

const CFactoryTemplate kTemplates[] = {
    {L"Tarn Test Pattern Source", &CLSID_PatternSource, &CPatternSource::CreateInstance, nullptr, &kPatternSourceSetup},
    {L"Tarn Test Pattern Page", &CLSID_PatternPage, &CPatternPage::CreateInstance, nullptr, nullptr},
};

}  // namespace

const CFactoryTable& ModuleFactoryTable() {
  static const CFactoryTable kTable = {kTemplates, sizeof(kTemplates) / sizeof(kTemplates[0])};
  return kTable;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  return DShowModuleEntry(instance, reason, reserved, ModuleFactoryTable());
}

STDAPI DllRegisterServer() { return RegisterAllServers(ModuleFactoryTable(), TRUE); }

STDAPI DllUnregisterServer() { return RegisterAllServers(ModuleFactoryTable(), FALSE); }

// The module's live objects, for tests that watch filters and pins go away.
extern "C" LONG WINAPI PatternObjectCount() { return ActiveObjectCount(); }
