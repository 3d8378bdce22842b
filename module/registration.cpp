// For now the module registers exactly its template table's classes.
#include "module/registration.h"

#include "dshow/server_registration.h"
#include "module/factory_templates.h"

HRESULT TarnRegisterServer() { return RegisterAllServers(ModuleFactoryTable(), TRUE); }

HRESULT TarnUnregisterServer() { return RegisterAllServers(ModuleFactoryTable(), FALSE); }

HRESULT TarnInstall(BOOL install, LPCWSTR) { return RegisterAllServers(ModuleFactoryTable(), install); }
