// The filter's Input/Output page: the two general-purpose I/O lines, each an input or an output
// driven low or high, with the level of each line and of the trigger input. Opening the page
// shows the lines as they are; only a click changes one. A line that carries the flash shows the
// flash's level and none of its three choices.
//
// The camera library's notification messages start and stop the level read-out (timer 1). The
// page withdraws its window from the library whenever it leaves, so that no message reaches a
// window that is gone.
#pragma once

#include "pages/flash_ports.h"

#include "pages/framework/tarn_page.h"

class CInputOutputPage : public CTarnPage {
 public:
  explicit CInputOutputPage(LPUNKNOWN outer);
  ~CInputOutputPage() override;

  HRESULT OnDisconnect() override;
  INT_PTR OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void Leave() override;
  void OnCommand(int id, int code) override;
  HRESULT Configure(int line, int choice);
  void WithdrawNotifications();

  // The notification kinds the library took the page's window for, by index of the kind table,
  // and the kind last received. Frame thread only.
  bool m_registered[4] = {};
  long m_lastKind = 0;
  // The lines the camera has as inputs and as outputs, and the ports its flash can use, read at
  // activation. Frame thread only.
  long m_inputs = 0;
  long m_outputs = 0;
  FlashPorts m_ports;
};
