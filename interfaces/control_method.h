// The steps every method of the custom control interfaces takes, written once:
//   1. the entry trace (methods that have one), before any check;
//   2. the camera object: none is E_UNEXPECTED;
//   3. each pointer argument in order: null is E_POINTER or E_INVALIDARG, as the interface says;
//   4. the camera operation: status 0 is success, any other status the error trace and E_FAIL;
//   5. outputs: read into a zeroed local, handed out only after success;
//   6. the exit trace (methods that have one) and S_OK.
// A method builds one Method, names what differs and ends in one shape:
//   return Call("GetGainBoost").Exit("gain boost").Raw(mode, [](CTarn& c) { return c.GetGainBoost(); });
// Feature checks (CO_E_NOT_SUPPORTED) and argument checks that a method adds come between Check
// and the shape; the shapes check the camera and the pointers again, which costs nothing.
#pragma once

#include <windows.h>

#include <cstdio>
#include <type_traits>

#include "TarnCapture.h"
#include "camera/tarn.h"
#include "diag/trace.h"
#include "interfaces/control_host.h"

namespace controls {

// How an interface names itself in trace lines, what a null pointer argument gets and what a
// camera lacking the feature (status 155) becomes.
struct InterfaceTraits {
  const char* name;
  HRESULT nullArgument;
  HRESULT notSupported = E_FAIL;
};

class Method {
 public:
  Method(ICaptureControlHost& host, const InterfaceTraits& traits, const char* name)
      : m_host(host), m_traits(traits), m_name(name) {}

  // "~slot~ <interface> / CTarnCapture::<name> ->> (<label>==<value>)", written at once.
  Method& Entry(const char* label, long value);
  // The exit trace "... <<- (<label>==<value>)" after success, with the value handed out (for a
  // set, the value taken).
  Method& Exit(const char* label) {
    m_exitLabel = label;
    return *this;
  }

  // The camera object, then each pointer argument; S_OK when the method may go on.
  template <class... Pointers>
  HRESULT Check(const Pointers*... pointers) const {
    if (m_host.ControlCamera() == nullptr) return E_UNEXPECTED;
    const bool anyNull = ((pointers == nullptr) || ... || false);
    return anyNull ? m_traits.nullArgument : S_OK;
  }
  // Valid after a successful Check.
  CTarn& Camera() const { return *m_host.ControlCamera(); }

  // A set or an action: operation(camera) gives the camera's status.
  template <class Operation, class... TextValues>
  HRESULT Set(Operation operation, const char* errorText, TextValues... values) const {
    const HRESULT hr = Check();
    if (FAILED(hr)) return hr;
    const int status = operation(Camera());
    if (status != 0) return Failed(status, errorText, values...);
    if (m_exitLabel != nullptr) TraceExit(m_entryValue);
    return S_OK;
  }

  // A get: operation(camera, &local) gives the camera's status; *out only after status 0.
  template <class T, class Operation, class... TextValues>
  HRESULT Get(T* out, Operation operation, const char* errorText, TextValues... values) const {
    const HRESULT hr = Check(out);
    if (FAILED(hr)) return hr;
    T local{};
    const int status = operation(Camera(), &local);
    if (status != 0) return Failed(status, errorText, values...);
    *out = local;
    TraceExitValue(local);
    return S_OK;
  }

  // A value the operation returns itself: -1 is its failure (the error trace, E_FAIL), anything
  // else goes out.
  template <class T, class Operation, class... TextValues>
  HRESULT Value(T* out, Operation operation, const char* errorText, TextValues... values) const {
    const HRESULT hr = Check(out);
    if (FAILED(hr)) return hr;
    const int value = operation(Camera());
    if (value == -1) return Failed(value, errorText, values...);
    *out = static_cast<T>(value);
    TraceExitValue(*out);
    return S_OK;
  }

  // A change of the picture's geometry, as a set: made only while the filter is stopped, and the
  // pin's format follows a new size (ICaptureControlHost::ControlChangeGeometry). The host's
  // refusal or its failure to set the format is the result once the camera took the change.
  template <class Operation, class... TextValues>
  HRESULT Geometry(Operation operation, const char* errorText, TextValues... values) const {
    HRESULT hr = Check();
    if (FAILED(hr)) return hr;
    int status = 0;
    hr = m_host.ControlChangeGeometry(m_name, CameraOperation(operation), &status);
    if (status != 0) return Failed(status, errorText, values...);
    if (FAILED(hr)) return hr;
    if (m_exitLabel != nullptr) TraceExit(m_entryValue);
    return S_OK;
  }

  // A support or state query: true exactly when operation(camera) answered 1; a failing query
  // reads as false. Always S_OK after the checks.
  template <class Operation>
  HRESULT Query(TarnBool* out, Operation operation) const {
    const HRESULT hr = Check(out);
    if (FAILED(hr)) return hr;
    const TarnBool answer = static_cast<int>(operation(Camera())) == 1;
    *out = answer;
    TraceExitValue(answer);
    return S_OK;
  }

  // A raw value: what operation(camera) returns, failure codes included; always S_OK.
  template <class T, class Operation>
  HRESULT Raw(T* out, Operation operation) const {
    const HRESULT hr = Check(out);
    if (FAILED(hr)) return hr;
    const T value = static_cast<T>(operation(Camera()));
    *out = value;
    TraceExitValue(value);
    return S_OK;
  }

  // The error trace "{slot} <interface> / CTarnCapture::<name>: ERROR: <text> failed with code
  // <status>!" and E_FAIL (the interface's own result for 155). errorText may name values
  // printf-style; null writes no trace.
  template <class... TextValues>
  HRESULT Failed(int status, const char* errorText, TextValues... values) const {
    if (errorText != nullptr && TraceEnabled(kTraceError)) {
      char text[256];
      if constexpr (sizeof...(values) == 0)
        std::snprintf(text, sizeof(text), "%s", errorText);
      else
        std::snprintf(text, sizeof(text), errorText, values...);
      TraceError(text, status);
    }
    return status == kTnNotSupported ? m_traits.notSupported : E_FAIL;
  }

  void TraceExit(long value) const;

 private:
  template <class T>
  void TraceExitValue(T value) const {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) TraceExit(static_cast<long>(value));
  }
  void TraceError(const char* text, int status) const;

  ICaptureControlHost& m_host;
  const InterfaceTraits& m_traits;
  const char* m_name;
  const char* m_exitLabel = nullptr;
  long m_entryValue = 0;
};

}  // namespace controls
