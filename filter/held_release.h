// A software release that comes while the graph runs or pauses but before the streaming thread
// has armed live video. Fired then, the camera would complete its frame before the frame event is
// enabled, or outside the capture the streaming thread is about to start, and no sample would
// ever carry it; so it is held here and fired by the streaming thread as soon as live video runs.
//
// One interlocked state, so that every release is fired once, by one thread:
//  - application threads (IAMVideoControl::SetMode, under the filter's state lock) call
//    HoldUnlessArmed and DropHeld;
//  - the streaming thread calls Arm once it has started live video, holding no lock of the filter;
//  - Disarm runs when a run begins (OnThreadCreate) and ends (the pin's Inactive), both while the
//    graph thread holds the state lock, so no SetMode comes between.
// A hold that comes before Arm's exchange is seen by Arm, whose caller fires it; a hold after it
// finds the state armed, and its own caller fires at once. A stop disarms: the run a held release
// was meant for is over, and the next run must not start with a frame nobody asked it for.
//
// At most one release is held. The camera takes a trigger as an event, not as a count: a trigger
// that comes while it exposes gives no frame of its own. Releases fired back to back at arming
// would fare no better, so those that came before the camera could take one ask together for the
// first frame it can give.
#pragma once

#include <windows.h>

class CHeldRelease {
 public:
  // True when the release is held (or joins the one held), false when live video is armed and
  // the caller fires the release itself.
  bool HoldUnlessArmed() { return InterlockedCompareExchange(&m_state, kHeld, kUnarmed) != kArmed; }
  // Live video is armed: true when a release was held, which the caller now fires.
  bool Arm() { return InterlockedExchange(&m_state, kArmed) == kHeld; }
  // A release held now goes unfired, and releases are held until the next Arm.
  void Disarm() { InterlockedExchange(&m_state, kUnarmed); }
  // A release held now goes unfired (the trigger it was for was switched off); an armed state stays.
  void DropHeld() { InterlockedCompareExchange(&m_state, kUnarmed, kHeld); }

 private:
  static constexpr LONG kUnarmed = 0;
  static constexpr LONG kHeld = 1;
  static constexpr LONG kArmed = 2;
  LONG m_state = kUnarmed;  // interlocked only
};
