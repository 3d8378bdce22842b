/*
 * Splits the camera's mask of flash-capable GPIO ports into one bit per I/O line.
 */
#include "pages/flash_ports.h"

FlashPorts ReadFlashPorts(ITarnFlash* flash) {
  FlashPorts ports;
  long supported = 0;
  if (flash == nullptr || FAILED(flash->Flash_GetSupportedGPIOPorts(&supported)) || supported <= 0) return ports;
  ports.supported = supported;
  long rest = supported;
  for (long& bit : ports.line) {
    // Isolates the lowest set bit: 0x6 gives 0x2, then 0x4.
    bit = rest & -rest;
    rest &= ~bit;
  }
  return ports;
}
