// A file sink filter for multiplexers that write through their downstream pin's IStream (the AVI
// Mux): one input pin that accepts byte streams and offers IStream over the file. The file stays
// open until the filter is destroyed, because the mux writes its index in its own Stop, after the
// sink has stopped.
#pragma once

#include <windows.h>
#include <dshow.h>

namespace graphkit {

// Creates the sink writing to path (the file is created or truncated now).
HRESULT CreateFileStreamSink(const wchar_t* path, IBaseFilter** sink);

}  // namespace graphkit
