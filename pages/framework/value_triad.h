// A value triad: one camera value on a slider, an edit and an up-down, with the range under the
// slider. A page declares its triads as one row each; CTarnPage shows them and takes the user's
// actions on them.
//
// - The slider and the up-down move in the camera's steps: position p is minimum + step × p, over
//   0..(maximum − minimum) / step. A camera without a step (step ≤ 0), or whose value or range
//   cannot be read, has a disabled triad and gets no writes.
// - The edit writes when it loses the focus, and only a whole, finite number in range that lies on
//   a step; anything else writes nothing.
// - After every action all three controls show the value the camera reads back.
//
// Runs on the frame's window thread, like the page that owns the rows.
#pragma once

#include <windows.h>
#include <strmif.h>

#include <cstddef>

// How the edit shows the camera's value.
enum class TriadMapping {
  kIdentity,    // the value itself
  kHundredths,  // the value / 100 with two decimals: gamma 180 is "1.80"
  kTableIndex,  // the value is an index into the row's table of hundredths: zoom 2 of {100, 125, 150} is "1.50"
};

// The camera value behind a triad, reached through the page's interface at `held`.
struct TriadAccess {
  int held;
  HRESULT (*range)(IUnknown* object, long* minimum, long* maximum, long* step);
  HRESULT (*get)(IUnknown* object, long* value);
  HRESULT (*set)(IUnknown* object, long value);
};

struct TriadRow {
  int slider, edit, spin, minimumLabel, maximumLabel;
  TriadMapping mapping;
  TriadAccess access;
  const long* table;  // kTableIndex only: the entries in hundredths
  int tableSize;
};

// What the camera reports for a triad's value; `usable` when the triad may be shown and written.
struct TriadReading {
  bool usable;
  long value, minimum, maximum, step;
  long positions;  // the slider's and up-down's last position
};

TriadReading ReadTriad(const TriadRow& row, IUnknown* object);
// The position of `value`, the nearest step, within 0..positions.
long TriadPosition(const TriadReading& reading, long value);
// The camera value of slider or up-down position `position`.
long TriadValueAt(const TriadReading& reading, long position);
// The edit's text for `value`.
void FormatTriadValue(const TriadRow& row, long value, WCHAR* text, size_t size);
// The value the user typed: whole, finite, in range and on a step, or false.
bool ParseTriadText(const TriadRow& row, const TriadReading& reading, const WCHAR* text, long* value);

// A page's triads by their controls.
struct TriadTable {
  const TriadRow* rows;
  int count;
  // The row whose control `control` (&TriadRow::slider, ::edit or ::spin) is `id`, or null.
  const TriadRow* Find(int TriadRow::*control, int id) const;
};

// Interface accessors for the rows, one line per camera value.
template <class Interface, HRESULT (STDMETHODCALLTYPE Interface::*Range)(long*, long*, long*),
          HRESULT (STDMETHODCALLTYPE Interface::*Get)(long*), HRESULT (STDMETHODCALLTYPE Interface::*Set)(long)>
struct ValueMethods {
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    return (static_cast<Interface*>(object)->*Range)(minimum, maximum, step);
  }
  static HRESULT GetOf(IUnknown* object, long* value) { return (static_cast<Interface*>(object)->*Get)(value); }
  static HRESULT SetOf(IUnknown* object, long value) { return (static_cast<Interface*>(object)->*Set)(value); }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};

// A property of IAMVideoProcAmp, set manually.
template <long Property>
struct ProcAmpValue {
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    long standard = 0, caps = 0;
    return static_cast<IAMVideoProcAmp*>(object)->GetRange(Property, minimum, maximum, step, &standard, &caps);
  }
  static HRESULT GetOf(IUnknown* object, long* value) {
    long flags = 0;
    return static_cast<IAMVideoProcAmp*>(object)->Get(Property, value, &flags);
  }
  static HRESULT SetOf(IUnknown* object, long value) {
    return static_cast<IAMVideoProcAmp*>(object)->Set(Property, value, VideoProcAmp_Flags_Manual);
  }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};
