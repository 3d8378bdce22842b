/*
 * Opens the named service with query rights and compares its current state; a service that is
 * still starting, paused or stopping counts as not running.
 */
#include "oslib/service_state.h"

bool IsServiceRunning(const char* serviceName) {
  if (serviceName == nullptr) return false;
  SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  if (manager == nullptr) return false;
  bool running = false;
  if (SC_HANDLE service = OpenServiceA(manager, serviceName, SERVICE_QUERY_STATUS)) {
    SERVICE_STATUS status = {};
    running = QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_RUNNING;
    CloseServiceHandle(service);
  }
  CloseServiceHandle(manager);
  return running;
}
