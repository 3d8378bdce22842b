/*
 * Keeps the module's instance handle and runs the templates' init routines as the process loads
 * and unloads the DLL.
 */
#include "dshow/module_entry.h"

HINSTANCE g_hInst = nullptr;

namespace {

void CallInitRoutines(const CFactoryTable& table, BOOL loading) {
  for (int i = 0; i < table.count; ++i)
    if (table.templates[i].m_lpfnInit != nullptr) table.templates[i].m_lpfnInit(loading, table.templates[i].m_ClsID);
}

}  // namespace

BOOL WINAPI DShowModuleEntry(HINSTANCE instance, DWORD reason, LPVOID, const CFactoryTable& table) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      // Stored before the init routines run, so they can already use g_hInst.
      g_hInst = instance;
      DisableThreadLibraryCalls(instance);
      CallInitRoutines(table, TRUE);
      break;
    case DLL_PROCESS_DETACH:
      CallInitRoutines(table, FALSE);
      break;
    default:
      break;
  }
  return TRUE;
}
