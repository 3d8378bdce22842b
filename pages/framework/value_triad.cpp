/*
 * Converts between a camera value, a slider position and the text of an edit. ReadTriad asks the
 * camera for range, step and value and decides whether they can be used; the other conversions
 * work from that reading and touch no camera. The text functions go through the row's mapping, and
 * for a table mapping the camera value is an index rather than the number shown.
 */
#include "pages/framework/value_triad.h"

#include <climits>
#include <cwchar>

#include "pages/framework/value_text.h"

namespace {

// The table entry of index `index`, if the row has one.
bool TableEntry(const TriadRow& row, long index, long* hundredths) {
  if (row.table == nullptr || index < 0 || index >= row.tableSize) return false;
  *hundredths = row.table[index];
  return true;
}

// The index among minimum..maximum whose entry is exactly `hundredths`.
bool TableIndexOf(const TriadRow& row, const TriadReading& reading, long hundredths, long* index) {
  // With duplicate entries the lowest index wins. ReadTriad has already kept maximum below
  // tableSize, so the counter cannot overflow.
  for (long i = reading.minimum; i <= reading.maximum; ++i) {
    long entry = 0;
    if (TableEntry(row, i, &entry) && entry == hundredths) {
      *index = i;
      return true;
    }
  }
  return false;
}

}  // namespace

TriadReading ReadTriad(const TriadRow& row, IUnknown* object) {
  TriadReading reading = {};
  if (object == nullptr) return reading;
  if (FAILED(row.access.range(object, &reading.minimum, &reading.maximum, &reading.step)) ||
      FAILED(row.access.get(object, &reading.value)))
    return {};
  // Without a step there are no positions; counted in 64 bits, a 32-bit range cannot overflow.
  if (reading.step <= 0 || reading.maximum < reading.minimum) return {};
  // The division drops a partial last step: 0..10 in steps of 4 has last position 2, which is
  // value 8.
  const long long positions = (static_cast<long long>(reading.maximum) - reading.minimum) / reading.step;
  // The full 32-bit range in steps of 1 would need 4294967295 positions, more than a long holds,
  // so such a triad is unusable.
  if (positions > LONG_MAX) return {};
  if (row.mapping == TriadMapping::kTableIndex && (reading.minimum < 0 || reading.maximum >= row.tableSize)) return {};
  reading.positions = static_cast<long>(positions);
  reading.usable = true;
  return reading;
}

long TriadPosition(const TriadReading& reading, long value) {
  if (!reading.usable) return 0;
  const long long offset = static_cast<long long>(value) - reading.minimum;
  if (offset <= 0) return 0;
  // Adding half a step rounds to the nearest one: with minimum 10 and step 4, value 17 has offset
  // 7 and (7 + 2) / 4 gives position 2, which is value 18.
  const long long position = (offset + reading.step / 2) / reading.step;
  return position > reading.positions ? reading.positions : static_cast<long>(position);
}

long TriadValueAt(const TriadReading& reading, long position) {
  if (!reading.usable) return reading.value;
  const long clamped = position < 0 ? 0 : position > reading.positions ? reading.positions : position;
  return static_cast<long>(reading.minimum + static_cast<long long>(reading.step) * clamped);
}

void FormatTriadValue(const TriadRow& row, long value, WCHAR* text, size_t size) {
  long hundredths = 0;
  switch (row.mapping) {
    case TriadMapping::kIdentity:
      swprintf(text, size, L"%ld", value);
      return;
    case TriadMapping::kHundredths:
      swprintf(text, size, L"%.2f", value / 100.0);
      return;
    case TriadMapping::kTableIndex:
      if (TableEntry(row, value, &hundredths))
        swprintf(text, size, L"%.2f", hundredths / 100.0);
      else if (size > 0)
        text[0] = L'\0';
      return;
  }
}

bool ParseTriadText(const TriadRow& row, const TriadReading& reading, const WCHAR* text, long* value) {
  if (!reading.usable) return false;
  long typed = 0, hundredths = 0;
  switch (row.mapping) {
    case TriadMapping::kIdentity:
      if (!ParseInteger(text, reading.minimum, reading.maximum, &typed)) return false;
      break;
    case TriadMapping::kHundredths:
      if (!ParseScaled(text, 100.0, reading.minimum, reading.maximum, &typed)) return false;
      break;
    case TriadMapping::kTableIndex:
      // The reading's limits are indexes here, not hundredths, so the typed number is parsed
      // without them and the table search applies them.
      if (!ParseScaled(text, 100.0, LONG_MIN, LONG_MAX, &hundredths) || !TableIndexOf(row, reading, hundredths, &typed))
        return false;
      break;
  }
  // The camera takes only values on its steps; another value is not one the user could choose.
  if ((static_cast<long long>(typed) - reading.minimum) % reading.step != 0) return false;
  *value = typed;
  return true;
}

const TriadRow* TriadTable::Find(int TriadRow::*control, int id) const {
  for (int i = 0; i < count; ++i)
    if (rows[i].*control == id) return &rows[i];
  return nullptr;
}
