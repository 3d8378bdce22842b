/*
 * Hands out one shared critical section, constructed on the first call.
 */
#include "filter/module_lock.h"

CCritSec& ModuleLock() {
  static CCritSec lock;
  return lock;
}
