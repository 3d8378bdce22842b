// The slot table and the creation of a slot's filter.
#include "filter/tarn_capture_slots.h"

#include <array>
#include <new>
#include <utility>

#include "diag/trace.h"
#include "filter/module_lock.h"
#include "filter/tarn_capture.h"

namespace {

// Entry n - 1 is the live filter of slot n; guarded by the module lock.
CTarnCapture* g_slots[kSlotCount] = {};

template <int slot>
CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return CTarnCapture::CreateInstanceN(slot, outer, phr);
}

template <int... index>
constexpr std::array<LPFNNewCOMObject, sizeof...(index)> MakeCreateFunctions(std::integer_sequence<int, index...>) {
  return {&CreateInstance<index + 1>...};
}

constexpr std::array<LPFNNewCOMObject, kSlotCount> kCreateFunctions =
    MakeCreateFunctions(std::make_integer_sequence<int, kSlotCount>());

}  // namespace

LPFNNewCOMObject SlotCreateFunction(int slot) {
  return slot >= 1 && slot <= kSlotCount ? kCreateFunctions[slot - 1] : nullptr;
}

CUnknown* CTarnCapture::CreateInstanceN(int slot, LPUNKNOWN outer, HRESULT* phr) {
  static const char kName[] = "CTarnCapture::CreateInstanceN";
  Trace(kTraceLifecycle, "~%d~ %s -->\n", slot, kName);
  HRESULT local = S_OK;
  if (phr == nullptr) phr = &local;
  CAutoLock lock(&ModuleLock());
  if (slot < 1 || slot > kSlotCount) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  CTarnCapture*& entry = g_slots[slot - 1];
  if (entry != nullptr) {
    // Held before the lock is left: the last release of the filter needs the lock, so the
    // filter stays alive until the factory has its interface.
    entry->NonDelegatingAddRef();
    return entry;
  }
  entry = new (std::nothrow) CTarnCapture(slot, outer, phr);
  if (entry == nullptr) {
    *phr = E_OUTOFMEMORY;
    Trace(kTraceError, "~%d~ %s: ERROR: No memory for the instance!\n", slot, kName);
    return nullptr;
  }
  if (FAILED(*phr)) {
    delete entry;
    entry = nullptr;
    Trace(kTraceError, "~%d~ %s: ERROR: Create instance failed!\n", slot, kName);
    return nullptr;
  }
  entry->NonDelegatingAddRef();
  return entry;
}

void CTarnCapture::_ClearSlot(int slot, const CTarnCapture* filter) {
  CAutoLock lock(&ModuleLock());
  if (slot >= 1 && slot <= kSlotCount && g_slots[slot - 1] == filter) g_slots[slot - 1] = nullptr;
}
