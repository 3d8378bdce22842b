// An AVI file writer for a graph: the AVI Mux set up for Wine (full interleaving) followed by the
// IStream file sink. Connect a video pin to the mux's input (RenderStream or ConnectDirect), run,
// and stop the graph: the mux finishes the file (its index) in its Stop; the file is closed when
// the sink is released.
#pragma once

#include <windows.h>
#include <dshow.h>

namespace graphkit {

// Adds "AVI Mux" and "File" to the graph, connected; both are handed back with a reference.
HRESULT AddAviWriter(IGraphBuilder* graph, const wchar_t* path, IBaseFilter** mux, IBaseFilter** sink);

}  // namespace graphkit
