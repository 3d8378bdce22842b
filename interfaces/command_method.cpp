/*
 * Runs command-style camera calls for the interfaces that share one entry point. Each shape checks
 * the call, sends the row's code with its parameter through Send, and passes a nonzero status to
 * Fail. The shapes differ in the parameter block they build and in the values they give to the
 * error text.
 */
#include "interfaces/command_method.h"

#include <cstdio>

namespace controls {

// Calls through the member pointer given at construction, so the same shapes serve different
// camera entry points.
int CommandMethod::Send(UINT code, void* parameter, UINT size) const {
  return (m_method.Camera().*m_operation)(code, parameter, size);
}

// The conversions in row.text must match the values of the shape that uses the row: one UINT for
// Set and Get, three for Range, none for Action and Buffer.
template <class... Values>
HRESULT CommandMethod::Fail(const CommandRow& row, int status, Values... values) const {
  if (row.text == nullptr) return m_method.Failed(status, nullptr);
  if (row.whole) return m_method.FailedLine(status, row.text, values...);
  char text[256];
  // Only joins the two strings; the result is itself the format for Failed. Lead "A: " and text
  // "v(%u)" give "A: v(%u)", and Failed receives the value. Text beyond 255 characters is cut.
  std::snprintf(text, sizeof(text), "%s%s", m_lead, row.text);
  return m_method.Failed(status, text, values...);
}

HRESULT CommandMethod::Action(const CommandRow& row) const {
  const HRESULT hr = m_method.Check();
  if (FAILED(hr)) return hr;
  const int status = Send(row.code, nullptr, 0);
  return status == 0 ? S_OK : Fail(row, status);
}

HRESULT CommandMethod::Set(const CommandRow& row, UINT value) const {
  const HRESULT hr = m_method.Check();
  if (FAILED(hr)) return hr;
  // The command gets the address of a copy, so the trace shows the requested value even if the
  // camera writes to its parameter.
  UINT parameter = value;
  const int status = Send(row.code, &parameter, sizeof(parameter));
  return status == 0 ? S_OK : Fail(row, status, value);
}

HRESULT CommandMethod::Get(const CommandRow& row, UINT* out) const {
  const HRESULT hr = m_method.Check(out);
  if (FAILED(hr)) return hr;
  UINT local = 0;
  const int status = Send(row.code, &local, sizeof(local));
  if (status != 0) return Fail(row, status, local);
  *out = local;
  return S_OK;
}

HRESULT CommandMethod::Range(const CommandRow& row, UINT* minimum, UINT* maximum, UINT* increment) const {
  const HRESULT hr = m_method.Check(minimum, maximum, increment);
  if (FAILED(hr)) return hr;
  UINT range[3] = {};
  const int status = Send(row.code, range, sizeof(range));
  if (status != 0) return Fail(row, status, range[0], range[1], range[2]);
  *minimum = range[0];
  *maximum = range[1];
  *increment = range[2];
  return S_OK;
}

HRESULT CommandMethod::Buffer(const CommandRow& row, void* parameter, UINT size) const {
  const HRESULT hr = m_method.Check(parameter);
  if (FAILED(hr)) return hr;
  const int status = Send(row.code, parameter, size);
  return status == 0 ? S_OK : Fail(row, status);
}

}  // namespace controls
