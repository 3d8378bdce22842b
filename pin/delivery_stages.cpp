/*
 * Reads the counters the streaming thread adds to and returns them with the counter frequency,
 * which turns ticks into seconds.
 */
#include "pin/delivery_stages.h"

DeliveryStageTotals DeliveryStageClock::Totals() const {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // Zeroing also settles lentPeak, which this clock does not count.
  DeliveryStageTotals totals = {};
  totals.samples = m_samples.load(std::memory_order_relaxed);
  totals.waitTicks = m_ticks[kWait].load(std::memory_order_relaxed);
  totals.lockTicks = m_ticks[kLock].load(std::memory_order_relaxed);
  totals.copyTicks = m_ticks[kCopy].load(std::memory_order_relaxed);
  totals.stampTicks = m_ticks[kStamp].load(std::memory_order_relaxed);
  totals.deliverTicks = m_ticks[kDeliver].load(std::memory_order_relaxed);
  totals.ticksPerSecond = frequency.QuadPart;
  return totals;
}
