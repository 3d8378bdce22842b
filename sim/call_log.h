// Call counting, the ordered call log and injected statuses for every exported entry point.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "sim/call_selector.h"
#include "sim/model_table.h"

namespace sim {

// Renders an argument list for the log: integers in decimal, pointers as hex or "null", doubles
// with %g, file names quoted.
inline void AppendArg(std::string& out, long long value) { out += std::to_string(value); }
inline void AppendArg(std::string& out, unsigned long long value) { out += std::to_string(value); }
inline void AppendArg(std::string& out, int value) { AppendArg(out, static_cast<long long>(value)); }
inline void AppendArg(std::string& out, long value) { AppendArg(out, static_cast<long long>(value)); }
inline void AppendArg(std::string& out, unsigned value) { AppendArg(out, static_cast<unsigned long long>(value)); }
inline void AppendArg(std::string& out, unsigned long value) { AppendArg(out, static_cast<unsigned long long>(value)); }
inline void AppendArg(std::string& out, unsigned short value) {
  AppendArg(out, static_cast<unsigned long long>(value));
}
void AppendArg(std::string& out, double value);
inline void AppendArg(std::string& out, float value) { AppendArg(out, static_cast<double>(value)); }
void AppendArg(std::string& out, const char* text);
void AppendArg(std::string& out, const void* pointer);
// A DWORD passed by address (the camera or device id of tn_InitCamera, for one) is shown with the
// value it holds at the call: "[0x84d2]".
void AppendArg(std::string& out, unsigned long* pointer);
// Memory buffers are shown as addresses, never read as text.
inline void AppendArg(std::string& out, char* pointer) { AppendArg(out, static_cast<const void*>(pointer)); }

inline std::string FormatArgs() { return std::string(); }
template <class First, class... Rest>
std::string FormatArgs(First first, Rest... rest) {
  std::string out;
  AppendArg(out, first);
  ((out += ", ", AppendArg(out, rest)), ...);
  return out;
}

// How the log shows one entry point's arguments: FormatArgs, unless the entry point passes text
// through an untyped pointer, which is then shown as text.
template <Entry kEntry>
struct CallFormat {
  template <class... Args>
  static std::string Format(Args... args) {
    return FormatArgs(args...);
  }
};
// The file commands of tn_ParameterSet (2 and 4) pass a UTF-16 file name: shown as quoted UTF-8
// (control characters as \xNN), read no further than the size allows, or null.
template <>
struct CallFormat<Entry::tn_ParameterSet> {
  static std::string Format(HCAM hCam, UINT command, void* param, UINT size);
};

// Starts a call: counts it, logs it and answers whether an injected status replaces it or an
// injected exception ends it; `selector` is what conditional injections match. Returns the log
// position for EndCall.
struct CallRecord {
  int64_t logIndex = -1;
  bool injected = false;
  INT injectedStatus = 0;
  bool throws = false;
};
CallRecord BeginCall(Entry entry, const char* name, std::string&& args, const CallSelector& selector);
void EndCall(const CallRecord& record, INT result);

// The entry point's position in the entry-point table (its Entry), -1 for an unknown name.
int EntryIndexOf(const char* name);

// Control interface support.
void ResetCallState();
int CallCount(const char* name);
bool InjectStatus(const char* name, int skip, int count, INT status);
bool InjectException(const char* name, int count);

// The calls a conditional injection applies to: those that set something (IsSettingCall), or
// those whose selector, as an int (SelectorAsInt), equals `argument`.
struct CallMatch {
  bool anySetting = false;
  int argument = 0;
};
// Like InjectStatus, counting only the calls that match. Injections for other matches of the same
// entry point wait beside it; one for the same match replaces it. An empty text on success, else
// why the injection cannot apply.
std::string InjectStatusWhere(const char* name, const CallMatch& match, int skip, int count, INT status);
std::string CallLogText();
void ClearCallLog();
void SetCallLogEnabled(bool enabled);

}  // namespace sim
