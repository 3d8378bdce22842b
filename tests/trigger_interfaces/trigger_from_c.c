/* The SDK header used from C: the trigger, flash, I/O and event interfaces through lpVtbl, as a
 * C application calls them. */
#define COBJMACROS
#include "TarnCapture.h"

#include <string.h>

#include "tests/trigger_interfaces/trigger_from_c.h"

/* The index is written as the method's position in the vtable minus 3, because the first three
   slots are IUnknown's. The first call goes through lpVtbl by hand, the others through the
   header's macros, so both ways of calling from C are used. Setters run before getters, out of
   slot order, so that the getters have new values to return. */
static void TriggerSlots(ITarnTrigger* t, TriggerPassFromC* pass) {
  HRESULT* hr = pass->trigger; /* [slot - 3] */
  hr[6 - 3] = t->lpVtbl->Trigger_SetTriggerMode(t, TARN_TRIGGER_RISING_EDGE);
  /* 9 differs from the initial burst size of 1, so GetBurstSize returning it shows that both slots
     were reached. */
  hr[12 - 3] = ITarnTrigger_Trigger_SetBurstSize(t, 9);
  hr[3 - 3] = ITarnTrigger_Trigger_IsFallingEdgeSupported(t, &pass->falling);
  hr[4 - 3] = ITarnTrigger_Trigger_IsRisingEdgeSupported(t, &pass->rising);
  hr[5 - 3] = ITarnTrigger_Trigger_IsSoftwareTriggerSupported(t, &pass->software);
  hr[7 - 3] = ITarnTrigger_Trigger_GetTriggerMode(t, &pass->mode);
  hr[8 - 3] = ITarnTrigger_Trigger_GetTriggerStatus(t, &pass->status);
  hr[9 - 3] = ITarnTrigger_Trigger_GetBurstSizeSupported(t, &pass->burstSupported);
  /* The outputs are minimum, maximum and increment, in this order. */
  hr[10 - 3] =
      ITarnTrigger_Trigger_GetBurstSizeRange(t, &pass->burstRange[0], &pass->burstRange[1], &pass->burstRange[2]);
  hr[11 - 3] = ITarnTrigger_Trigger_GetBurstSize(t, &pass->burst);
}

/* Mode 2 and delay 6 both differ from their defaults of 1. A getter of the current value that
   landed in the slot of the default one would return 1 and be noticed. */
static void DebounceSlots(ITarnTriggerDebounce* d, TriggerPassFromC* pass) {
  HRESULT* hr = pass->debounce;
  UINT* range = pass->debounceRange;
  hr[5 - 3] = d->lpVtbl->TriggerDebounce_SetMode(d, 2);
  hr[9 - 3] = ITarnTriggerDebounce_TriggerDebounce_SetDelay(d, 6);
  hr[3 - 3] = ITarnTriggerDebounce_TriggerDebounce_IsSupported(d, &pass->debounceSupported);
  hr[4 - 3] = ITarnTriggerDebounce_TriggerDebounce_GetMode(d, &pass->debounceMode);
  hr[6 - 3] = ITarnTriggerDebounce_TriggerDebounce_GetDefaultMode(d, &pass->debounceDefaultMode);
  hr[7 - 3] = ITarnTriggerDebounce_TriggerDebounce_GetSupportedModes(d, &pass->debounceModes);
  hr[8 - 3] = ITarnTriggerDebounce_TriggerDebounce_GetDelay(d, &pass->debounceDelay);
  hr[10 - 3] = ITarnTriggerDebounce_TriggerDebounce_GetDefaultDelay(d, &pass->debounceDefaultDelay);
  hr[11 - 3] = ITarnTriggerDebounce_TriggerDebounce_GetDelayRange(d, &range[0], &range[1], &range[2]);
}

static void FlashSlots(ITarnFlash* f, TriggerPassFromC* pass) {
  HRESULT* hr = pass->flash;
  hr[3 - 3] = f->lpVtbl->Flash_SetStrobeMode(f, 1);
  /* Delay comes first, then duration. The unequal values make swapped arguments visible in the two
     getters. */
  hr[7 - 3] = ITarnFlash_Flash_SetDelayDuration(f, 300, 400);
  /* Runs after the strobe mode is set and before it is read, so the read gives both together: 1
     with 0x200 added is 513. */
  hr[12 - 3] = ITarnFlash_Flash_EnableGPIOPort(f, 0x200);
  hr[4 - 3] = ITarnFlash_Flash_GetStrobeMode(f, &pass->strobeMode);
  hr[5 - 3] = ITarnFlash_Flash_GetDuration(f, &pass->duration);
  hr[6 - 3] =
      ITarnFlash_Flash_GetDurationRange(f, &pass->durationRange[0], &pass->durationRange[1], &pass->durationRange[2]);
  hr[8 - 3] = ITarnFlash_Flash_GetDelay(f, &pass->delay);
  hr[9 - 3] = ITarnFlash_Flash_GetDelayRange(f, &pass->delayRange[0], &pass->delayRange[1], &pass->delayRange[2]);
  hr[10 - 3] = ITarnFlash_Flash_GetGlobalExposureWindow(f, &pass->window[0], &pass->window[1]);
  hr[11 - 3] = ITarnFlash_Flash_GetSupportedGPIOPorts(f, &pass->ports);
}

static void IoSlots(ITarnIO* io, TriggerPassFromC* pass) {
  HRESULT* hr = pass->io;
  hr[5 - 3] = io->lpVtbl->IO_SetIOMask(io, 2);
  hr[3 - 3] = ITarnIO_IO_SetGPIO(io, 2);
  hr[4 - 3] = ITarnIO_IO_GetGPIO(io, &pass->gpio);
  hr[6 - 3] = ITarnIO_IO_GetIOMask(io, &pass->ioMask);
  hr[7 - 3] = ITarnIO_IO_IOMaskInputSupported(io, &pass->inputs);
  hr[8 - 3] = ITarnIO_IO_IOMaskOutputSupported(io, &pass->outputs);
}

/* Uses kind 4 throughout, for the event and for the window alike. The interface has no getters, so
   what these calls did is checked in the library's call log and the camera state. */
static void EventSlots(ITarnEvent* e, HANDLE event, HWND window, TriggerPassFromC* pass) {
  HRESULT* hr = pass->event;
  hr[3 - 3] = e->lpVtbl->InitEvent(e, event, 4);
  hr[4 - 3] = ITarnEvent_EnableEvent(e, 4);
  hr[5 - 3] = ITarnEvent_DisableEvent(e, 4);
  hr[7 - 3] = ITarnEvent_EnableMessage(e, 4, window);
  /* Slot 6 is called after slot 7 on purpose: ending the event must leave the window registered
     for the same kind. */
  hr[6 - 3] = ITarnEvent_ExitEvent(e, 4);
}

/* Borrows the filter, the event and the window; the references it takes itself are released again
   before it returns. An interface that is not found is skipped, and its HRESULT in `found` is the
   only trace of that. */
void TriggerFromC(IUnknown* filter, HANDLE event, HWND window, TriggerPassFromC* pass) {
  ITarnTrigger* trigger = NULL;
  ITarnTriggerDebounce* debounce = NULL;
  ITarnFlash* flash = NULL;
  ITarnIO* io = NULL;
  ITarnEvent* events = NULL;
  /* Also sets every HRESULT to 0, which is S_OK, so slots that are never called look successful
     unless `found` is checked as well. */
  memset(pass, 0, sizeof(*pass));
  /* C has no references, so the identifier is passed by address, unlike in C++. */
  pass->found[0] = IUnknown_QueryInterface(filter, &IID_ITarnTrigger, (void**)&trigger);
  pass->found[1] = IUnknown_QueryInterface(filter, &IID_ITarnTriggerDebounce, (void**)&debounce);
  pass->found[2] = IUnknown_QueryInterface(filter, &IID_ITarnFlash, (void**)&flash);
  pass->found[3] = IUnknown_QueryInterface(filter, &IID_ITarnIO, (void**)&io);
  pass->found[4] = IUnknown_QueryInterface(filter, &IID_ITarnEvent, (void**)&events);
  if (trigger != NULL) {
    TriggerSlots(trigger, pass);
    ITarnTrigger_Release(trigger);
  }
  if (debounce != NULL) {
    DebounceSlots(debounce, pass);
    ITarnTriggerDebounce_Release(debounce);
  }
  if (flash != NULL) {
    FlashSlots(flash, pass);
    ITarnFlash_Release(flash);
  }
  if (io != NULL) {
    IoSlots(io, pass);
    ITarnIO_Release(io);
  }
  if (events != NULL) {
    EventSlots(events, event, window, pass);
    ITarnEvent_Release(events);
  }
}
