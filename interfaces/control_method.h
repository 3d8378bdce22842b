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

#include <cstddef>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <tuple>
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
  const char* entryArrow = "->>";  // between the method's name and its values in the entry trace
};

// The type in which the camera object reads a value that an interface hands out as Out.
template <class Out>
using CameraValue = std::conditional_t<std::is_floating_point_v<Out>, double, INT>;

// A value named in a trace line: "<label>==<value>".
struct Named {
  const char* label;
  long value;
};

class Method {
 public:
  Method(ICaptureControlHost& host, const InterfaceTraits& traits, const char* name)
      : m_host(host), m_traits(traits), m_name(name) {}

  // "~slot~ <interface> / CTarnCapture::<name> ->> (<label>==<value>, ...)", written at once.
  Method& Entry(std::initializer_list<Named> values);
  Method& Entry(const char* label, long value) { return Entry({Named{label, value}}); }
  // The exit trace "... <<- (<label>==<value>, ...)" after success, with the values handed out in
  // order (for a set, the values taken).
  Method& Exit(std::initializer_list<const char*> labels);
  Method& Exit(const char* label) { return Exit({label}); }

  // The camera object, then each pointer argument; S_OK when the method may go on.
  template <class... Pointers>
  HRESULT Check(const Pointers*... pointers) const {
    if (m_host.ControlCamera() == nullptr) return E_UNEXPECTED;
    const bool anyNull = ((pointers == nullptr) || ... || false);
    return anyNull ? m_traits.nullArgument : S_OK;
  }
  // Valid after a successful Check.
  CTarn& Camera() const { return *m_host.ControlCamera(); }

  // An argument check of the method's own after the camera check: S_OK when `valid`, else the
  // Invalid trace and E_INVALIDARG, before the camera is asked.
  template <class... TextValues>
  HRESULT Require(bool valid, const char* errorText, TextValues... values) const {
    const HRESULT hr = Check();
    if (FAILED(hr)) return hr;
    return valid ? S_OK : Invalid(errorText, values...);
  }

  // A set or an action: operation(camera) gives the camera's status.
  template <class Operation, class... TextValues>
  HRESULT Set(Operation operation, const char* errorText, TextValues... values) const {
    const HRESULT hr = Check();
    if (FAILED(hr)) return hr;
    const int status = operation(Camera());
    if (status != 0) return Failed(status, errorText, values...);
    TraceExit(m_entryValues, m_entryCount);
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

  // A get of one or more values that the camera object reads in its own types (CameraValue):
  // operation(camera, &value...) (a lambda or a member of CTarn) gives the status; each output is
  // written, converted, only after status 0.
  template <class Operation, class... Outs>
  HRESULT Read(Operation operation, const char* errorText, Outs*... outs) const {
    const HRESULT hr = Check(outs...);
    if (FAILED(hr)) return hr;
    std::tuple<CameraValue<Outs>...> values{};
    const int status = std::apply([&](auto&... v) { return std::invoke(operation, Camera(), &v...); }, values);
    if (status != 0) return Failed(status, errorText);
    std::apply([&](const auto&... v) { ((*outs = static_cast<Outs>(v)), ...); }, values);
    if constexpr ((std::is_integral_v<Outs> && ...)) {
      const long traced[] = {static_cast<long>(*outs)...};
      TraceExit(traced, sizeof...(Outs));
    }
    return S_OK;
  }

  // A value the camera object answers itself, never negative: a negative answer is its failure,
  // traced with the answer as the code, and E_FAIL; *out only after success.
  template <class T, class Operation, class... TextValues>
  HRESULT Value(T* out, Operation operation, const char* errorText, TextValues... values) const {
    const HRESULT hr = Check(out);
    if (FAILED(hr)) return hr;
    const auto answer = operation(Camera());
    if (answer < 0) return Failed(static_cast<int>(answer), errorText, values...);
    *out = static_cast<T>(answer);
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
    TraceExit(m_entryValues, m_entryCount);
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
      Format(text, sizeof(text), errorText, values...);
      TraceError(text, &status);
    }
    return status == kTnNotSupported ? m_traits.notSupported : E_FAIL;
  }

  // An argument the method cannot take: the error trace "{slot} <interface> /
  // CTarnCapture::<name>: ERROR: <text>" (no camera status) and E_INVALIDARG.
  template <class... TextValues>
  HRESULT Invalid(const char* errorText, TextValues... values) const {
    if (TraceEnabled(kTraceError)) {
      char text[256];
      Format(text, sizeof(text), errorText, values...);
      TraceError(text, nullptr);
    }
    return E_INVALIDARG;
  }

  // A failure whose error trace the interface gives as a whole line, because its spacing differs
  // from the pattern's: a printf format of the slot, the qualified method name, the values and
  // last the camera status. The result is Failed's.
  template <class... TextValues>
  HRESULT FailedLine(int status, const char* line, TextValues... values) const {
    if (TraceEnabled(kTraceError)) {
      char qualified[128];
      std::snprintf(qualified, sizeof(qualified), "CTarnCapture::%s", m_name);
      Trace(kTraceError, line, m_host.ControlSlot(), qualified, values..., static_cast<unsigned>(status));
    }
    return Failed(status, nullptr);
  }

  // A Read of integer values whose error text names them as the failed call left them, in
  // order (printf "%u" each): the camera library's texts for its command-style reads say what
  // they got.
  template <class Operation, class... Outs>
  HRESULT ReadNaming(Operation operation, const char* errorText, Outs*... outs) const {
    static_assert((std::is_integral_v<Outs> && ...), "the error text names integer values");
    int status = 0;
    std::tuple<CameraValue<Outs>...> left{};
    auto reading = [&](CTarn& camera, CameraValue<Outs>*... values) {
      status = std::invoke(operation, camera, values...);
      left = std::make_tuple(*values...);
      return status;
    };
    const HRESULT hr = Read(reading, nullptr, outs...);
    if (status != 0)
      std::apply([&](auto... values) { Failed(status, errorText, static_cast<unsigned>(values)...); }, left);
    return hr;
  }

 private:
  static constexpr size_t kMaxTraced = 4;

  template <class... TextValues>
  static void Format(char* text, size_t size, const char* format, TextValues... values) {
    if constexpr (sizeof...(values) == 0)
      std::snprintf(text, size, "%s", format);
    else
      std::snprintf(text, size, format, values...);
  }
  template <class T>
  void TraceExitValue(T value) const {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      const long traced = static_cast<long>(value);
      TraceExit(&traced, 1);
    }
  }
  // The exit trace with these values for the labels of Exit; nothing without labels.
  void TraceExit(const long* values, size_t count) const;
  void TraceValues(const char* arrow, const char* const* labels, const long* values, size_t count) const;
  // status null: a refused argument, no camera status in the line.
  void TraceError(const char* text, const int* status) const;

  ICaptureControlHost& m_host;
  const InterfaceTraits& m_traits;
  const char* m_name;
  const char* m_exitLabels[kMaxTraced] = {};
  size_t m_exitCount = 0;
  long m_entryValues[kMaxTraced] = {};
  size_t m_entryCount = 0;
};

// What every implementation class of a control interface shares: the filter it reaches through
// its host, and a Method per call. The implementation class derives from it and is a base of the
// filter, which supplies the IUnknown methods; it keeps no state of its own.
template <class Interface>
class ControlInterface : public Interface {
 protected:
  ControlInterface(ICaptureControlHost& host, const InterfaceTraits& traits) : m_host(host), m_traits(traits) {}
  ~ControlInterface() = default;
  ControlInterface(const ControlInterface&) = delete;
  ControlInterface& operator=(const ControlInterface&) = delete;

  Method Call(const char* name) const { return {m_host, m_traits, name}; }

  // The filter, which outlives this base, and the interface's traits (static): both set at
  // construction and only read, by any thread.
  ICaptureControlHost& m_host;

 private:
  const InterfaceTraits& m_traits;
};

}  // namespace controls
