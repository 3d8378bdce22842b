// The GPIO ports that can carry the flash besides its own output, as the camera reports them
// (Flash_GetSupportedGPIOPorts): the lowest reported port bit is I/O line 1's, the next line 2's.
// A strobe mode is its base mode together with the port bits of the lines that carry the flash.
#pragma once

#include "TarnCapture.h"

struct FlashPorts {
  long supported = 0;
  long line[2] = {};
  // The port bit of I/O line `n` (0 or 1); 0 when the flash cannot use the line.
  long Of(int n) const { return n >= 0 && n < 2 ? line[n] : 0; }
  long PortBits(long strobeMode) const { return strobeMode & supported; }
  long BaseMode(long strobeMode) const { return strobeMode & ~supported; }
};

// The camera's ports; none when the query fails.
FlashPorts ReadFlashPorts(ITarnFlash* flash);
