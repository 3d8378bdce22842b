// The command-style camera calls behind ITarnDeviceFeature and ITarnHotPixel: one camera entry
// point that takes a command code, a parameter and the parameter's size. Each method of those
// interfaces names its CommandRow (code and error text) and ends in one of the shapes here.
#pragma once

#include <windows.h>

#include "camera/tarn.h"
#include "interfaces/control_method.h"

namespace controls {

// The camera object's operation for a command-style entry point.
using CommandOperation = int (CTarn::*)(UINT command, void* parameter, UINT size) const;

// A method's command and its error text: a printf format of the values the method names, written
// into the interface's error pattern after the interface's lead; when whole, the complete line
// (Method::FailedLine). A null text writes no error trace.
struct CommandRow {
  UINT code;
  const char* text;
  bool whole = false;
};

// The shapes of a command-style method. The camera's status 0 is success; any other is the
// row's error trace, with the values the shape names, and E_FAIL. Outputs are written only after
// success.
class CommandMethod {
 public:
  CommandMethod(const Method& method, CommandOperation operation, const char* lead)
      : m_method(method), m_operation(operation), m_lead(lead) {}

  const Method& Call() const { return m_method; }

  // A command without a parameter (null, size 0).
  HRESULT Action(const CommandRow& row) const;
  // The value as a 4-byte parameter; traced with the value.
  HRESULT Set(const CommandRow& row, UINT value) const;
  // A 4-byte value read into a zeroed local; traced with the local.
  HRESULT Get(const CommandRow& row, UINT* out) const;
  // A 12-byte record of minimum, maximum and increment; traced with the record.
  HRESULT Range(const CommandRow& row, UINT* minimum, UINT* maximum, UINT* increment) const;
  // The caller's parameter and size as they are: the caller has checked them against each other.
  HRESULT Buffer(const CommandRow& row, void* parameter, UINT size) const;

 private:
  int Send(UINT code, void* parameter, UINT size) const;
  template <class... Values>
  HRESULT Fail(const CommandRow& row, int status, Values... values) const;

  Method m_method;
  CommandOperation m_operation;
  const char* m_lead;
};

}  // namespace controls
