// The filter's Trigger/Flash page: the trigger mode (off, an edge of the trigger input, or the
// software trigger) with its one-frame release, the debouncing of the trigger input, and the
// flash: its strobe mode, its delay and duration within the exposure, the global exposure window,
// and the I/O lines that carry it as well.
//
// A trigger change counts once the filter reads it back; only then is the strobe mode written in
// the form that belongs to the new state (the "active" modes differ between triggered and free
// running). The flash's I/O lines are the port bits the camera reports (flash_ports.h).
#pragma once

#include "pages/flash_ports.h"
#include "pages/framework/tarn_page.h"

class CTriggerPage : public CTarnPage {
 public:
  explicit CTriggerPage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  // Whether the filter reads its external trigger as on; false when it cannot be read.
  bool Triggered() const;
  // Chooses `triggerMode` (0: the trigger off) and switches the external trigger accordingly;
  // with `strobe` the strobe mode then follows the state the filter reads back.
  HRESULT SwitchTrigger(long triggerMode, bool strobe);
  // The strobe list's choice, in its form for the trigger state, with the lines that carry it.
  HRESULT ApplyStrobe(bool triggered);
  HRESULT SetFlashLine(int line, bool on);
  HRESULT ForceTrigger();
  HRESULT UseGlobalWindow(bool* shown);
  HRESULT Defaults();
  void ShowMicroseconds(const TriadRow& row, bool forced0);
  void Written(HRESULT hr);

  // What the camera has, read at activation. Frame thread only.
  bool m_falling = false;
  bool m_rising = false;
  bool m_software = false;
  bool m_debounce = false;
  bool m_flash = false;
  FlashPorts m_ports;
};
