/*
 * Builds the end of a recording graph: a multiplexer joined to a file sink. AddAviWriter runs its
 * steps as a chain in which the first failure skips the rest, and its HRESULT is what the caller
 * gets after the cleanup.
 */
#include "tools/graphkit/avi_writer.h"

#include <initializer_list>

#include "tools/graphkit/file_stream_sink.h"
#include "tools/graphkit/graph_helpers.h"

namespace graphkit {
namespace {

HRESULT ConnectFirstPins(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to) {
  // Both pointers start null so that the releases below fit a lookup that failed halfway.
  IPin* out = nullptr;
  IPin* in = nullptr;
  HRESULT hr = FindPin(from, PINDIR_OUTPUT, &out);
  if (SUCCEEDED(hr)) hr = FindPin(to, PINDIR_INPUT, &in);
  if (SUCCEEDED(hr)) hr = graph->ConnectDirect(out, in, nullptr);
  if (out != nullptr) out->Release();
  if (in != nullptr) in->Release();
  return hr;
}

HRESULT MakeMux(IBaseFilter** mux) {
  HRESULT hr =
      CoCreateInstance(CLSID_AviDest, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, reinterpret_cast<void**>(mux));
  if (FAILED(hr)) return hr;
  IConfigInterleaving* interleaving = nullptr;
  // If setting the mode fails, the mux stays in *mux with its reference; AddAviWriter's cleanup
  // releases it.
  hr = (*mux)->QueryInterface(IID_IConfigInterleaving, reinterpret_cast<void**>(&interleaving));
  if (SUCCEEDED(hr)) {
    // Wine's mux fails Pause with E_NOTIMPL in its default mode (capture interleaving).
    hr = interleaving->put_Mode(INTERLEAVE_FULL);
    interleaving->Release();
  }
  return hr;
}

}  // namespace

HRESULT AddAviWriter(IGraphBuilder* graph, const wchar_t* path, IBaseFilter** mux, IBaseFilter** sink) {
  if (graph == nullptr || path == nullptr || mux == nullptr || sink == nullptr) return E_POINTER;
  *mux = nullptr;
  *sink = nullptr;
  HRESULT hr = MakeMux(mux);
  if (SUCCEEDED(hr)) hr = CreateFileStreamSink(path, sink);
  if (SUCCEEDED(hr)) hr = graph->AddFilter(*mux, L"AVI Mux");
  if (SUCCEEDED(hr)) hr = graph->AddFilter(*sink, L"File");
  if (SUCCEEDED(hr)) hr = ConnectFirstPins(graph, *mux, *sink);
  if (FAILED(hr)) {
    for (IBaseFilter** filter : {mux, sink}) {
      if (*filter == nullptr) continue;
      // The filter may not be in the graph yet, for example the mux when creating the sink failed,
      // so the result of the removal is ignored.
      graph->RemoveFilter(*filter);
      (*filter)->Release();
      *filter = nullptr;
    }
  }
  return hr;
}

}  // namespace graphkit
