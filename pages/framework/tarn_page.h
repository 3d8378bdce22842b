// CTarnPage: what every property page of the driver shares, over CBasePropertyPage.
//
// - Interfaces: a page names the interfaces it needs in order; connecting takes all of them from
//   the object the frame gives or none, and any earlier set is let go first.
// - Activation resets the page's own state (ResetState), asks whether the camera lets the page
//   work at all (CanActivate), fills and enables its controls (Prepare), then shows the camera's
//   values (Show). A page whose activation failed stays as its dialog defines it: it shows
//   nothing and takes no action until it is activated again. Showing happens again on WM_PAINT and on
//   timer 1, never inside itself and never while the page handles the user's action; it reads
//   the camera and writes nothing.
// - The user's actions arrive as OnCommand and OnScroll, never while the page itself sets a
//   control; the page writes and then shows again.
// - Timer 1 runs only between activation and deactivation; deactivation, disconnection and the
//   destructor withdraw it (a frame may destroy a page without deactivating it first).
// - The page's value triads (value_triad.h) are shown before Show, so that Show may disable a
//   triad whose value an automatic owns, and take the user's actions on their controls before
//   OnCommand and OnScroll would; every such action ends in a refresh, and a refused write is the
//   refusal the status line shows.
//
// All of it runs on the frame's window thread; nothing here is shared with another thread, and
// every field below is the frame thread's alone.
#pragma once

#include <windows.h>
#include <strmif.h>
#include <wrl/client.h>

#include <new>

#include "dshow/property_page.h"
#include "pages/framework/value_triad.h"

class CTarnPage : public CBasePropertyPage {
 public:
  // The interfaces the page holds while connected, queried in this order.
  static constexpr int kMaxInterfaces = 8;
  struct InterfaceList {
    const IID* ids[kMaxInterfaces];
    int count;
  };

  CTarnPage(LPCTSTR name, LPUNKNOWN outer, int dialogId, int titleId, const InterfaceList& interfaces);
  ~CTarnPage() override;

  HRESULT OnConnect(IUnknown* object) override;
  HRESULT OnDisconnect() override;
  HRESULT OnActivate() override;
  HRESULT OnDeactivate() override;
  INT_PTR OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The page's parts. ResetState forgets what an earlier activation left; Prepare fills lists and
  // enables controls; Show reads and displays; Leave lets go of what activation took.
  virtual void ResetState() {}
  virtual HRESULT CanActivate() { return S_OK; }
  virtual void Prepare() {}
  virtual void Show() = 0;
  virtual void Leave() {}
  // A button or list notification, and a trackbar's scroll, by the control's id.
  virtual void OnCommand(int id, int code) {}
  virtual void OnScroll(int id, int code) {}

  // The interface at `index` of the list given to the constructor; null while not connected.
  template <class Interface>
  Interface* Held(int index) const {
    return reinterpret_cast<Interface*>(m_held[index].Get());
  }

  // The page's triads, set once by its constructor; the table outlives the page.
  void BindTriads(const TriadTable& triads) { m_triads = triads; }
  // The triad's three controls, after the framework showed them.
  void EnableTriad(const TriadRow& row, bool on) const;

  // Shows the values again now, unless that is already under way.
  void Refresh();
  // Controls set by the page itself: their notifications are not the user's.
  class Filling {
   public:
    explicit Filling(CTarnPage& page) : m_page(page), m_was(page.m_filling) { page.m_filling = true; }
    ~Filling() { m_page.m_filling = m_was; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

   private:
    CTarnPage& m_page;
    bool m_was;
  };

  // Timer 1 every `periodMs`, or none.
  void StartTimer(UINT periodMs);
  void StopTimer();

  // Whether the stream format may change: the filter the page was opened on (or the pin's filter)
  // is stopped. Reads the state and changes nothing.
  bool CanChangeFormat() const;
  // The status line: the warning while changes are not allowed, else the refusal of the user's
  // last action until the next one, else nothing.
  void ShowFormatLock(int statusId, bool allowed);
  // After a write and the refresh that follows it: a refusal in the status line, never success.
  void ReportWrite(int statusId, HRESULT hr, const WCHAR* refused);

  // The rule of pages whose sliders move under the arrow keys: while up or down is held a
  // slider's values are not taken.
  static bool ArrowKeyHeld();

  // Control helpers.
  HWND Control(int id) const { return GetDlgItem(m_Dlg, id); }
  void Enable(int id, bool on) const;
  void EnableRange(int first, int last, bool on) const;
  void Check(int id, bool on) const;
  bool IsChecked(int id) const;
  // Checks `id` among first..last and clears the others (0: none).
  void CheckOne(int first, int last, int id) const;
  void SetText(int id, const WCHAR* text) const;
  void SetNumber(int id, long value) const;
  // A trackbar's range in two messages: TBM_SETRANGE carries 16-bit halves.
  void SetSlider(int id, long minimum, long maximum, long position) const;
  long SliderPosition(int id) const;

 private:
  void ReleaseInterfaces();
  void ShowTriad(const TriadRow& row);
  // The user's action on a triad control; false when `id` is no triad's.
  bool TriadScroll(int id, int code);
  bool TriadCommand(int id, int code);
  void WriteTriad(const TriadRow& row, long value);

  // Every field belongs to the thread of the page's frame (the host's UI thread, which owns the
  // dialog and its timer), so none takes a lock.
  Microsoft::WRL::ComPtr<IUnknown> m_object;
  Microsoft::WRL::ComPtr<IUnknown> m_held[kMaxInterfaces];
  const InterfaceList m_interfaces;
  TriadTable m_triads = {nullptr, 0};
  bool m_active = false;  // activated, and not deactivated or disconnected since
  bool m_showing = false;
  bool m_filling = false;
  bool m_timer = false;
  // What the camera refused of the user's last action; null when it took it.
  const WCHAR* m_refusal = nullptr;
};

// The creation function the module's class factory calls for a page class.
template <class Page>
CUnknown* CALLBACK CreatePage(LPUNKNOWN outer, HRESULT* phr) {
  auto* page = new (std::nothrow) Page(outer);
  if (page == nullptr && phr != nullptr) *phr = E_OUTOFMEMORY;
  return page;
}
