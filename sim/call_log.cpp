/*
 * Counts and logs the calls of the entry points and decides which of them end in a prepared status
 * or exception. BeginCall does this in one locked step and hands back a CallRecord; EndCall later
 * uses the record's index to add the result to the same log line. The Inject functions fill the
 * counters that BeginCall uses up. All of it lives in one shared CallState, so calls on different
 * threads are counted and logged in the order in which they get its lock.
 */
#include "sim/call_log.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "sim/wide_text.h"

namespace sim {
namespace {

constexpr int kEntryCount = kTnEntryPointCount;
// Once the log is full, each new line pushes out the oldest one.
constexpr size_t kMaxLogLines = 200000;

// An injection that only calls matching `match` count toward.
struct ConditionalInjection {
  // The entry point's index, as EntryIndexOf gives it.
  int entry;
  CallMatch match;
  int skip;
  int remaining;  // calls left to answer, never 0: an injection is dropped once it answered its last
  INT status;
};

struct CallState {
  std::mutex lock;  // guards all below but logEnabled; taken by every thread that calls in
  int counts[kEntryCount] = {};
  int injectSkip[kEntryCount] = {};
  int injectRemaining[kEntryCount] = {};
  INT injectStatus[kEntryCount] = {};
  int injectThrows[kEntryCount] = {};             // calls left to end in an exception
  std::vector<ConditionalInjection> conditional;  // in the order they were set
  std::deque<std::string> log;
  // Grows when lines are dropped or cleared, so that an index held in a CallRecord does not slide
  // onto another line.
  int64_t logBase = 0;  // index of log.front()
  // Atomic because SetCallLogEnabled writes it without taking the lock.
  std::atomic<bool> logEnabled{true};
};

// Built on first use, so it is ready even for a call made during static initialisation.
CallState& State() {
  static CallState state;
  return state;
}

bool Matches(const CallMatch& match, Entry entry, const CallSelector& selector) {
  // With anySetting the argument is not looked at.
  if (match.anySetting) return IsSettingCall(entry, selector);
  int value = 0;
  return SelectorAsInt(selector, &value) && value == match.argument;
}

// Every conditional injection the call matches counts it; the first of them that has skipped its
// calls answers it, unless an unconditional one already does. Lock held.
void CountConditional(CallState& state, Entry entry, const CallSelector& selector, CallRecord* record) {
  auto& list = state.conditional;
  for (auto it = list.begin(); it != list.end();) {
    if (it->entry != static_cast<int>(entry) || !Matches(it->match, entry, selector)) {
      ++it;
    } else if (it->skip > 0) {
      // Skips are used up even by a call that already has its answer.
      --it->skip;
      ++it;
    } else {
      // A call that is already answered keeps its status but still uses up one of this injection's
      // answers: with 2 remaining, 1 is left afterwards.
      if (!record->injected) {
        record->injected = true;
        record->injectedStatus = it->status;
      }
      // Erasing yields the next element, so the loop must not advance again in that case.
      it = --it->remaining == 0 ? list.erase(it) : it + 1;
    }
  }
}

}  // namespace

int EntryIndexOf(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < kEntryCount; ++i)
    if (std::strcmp(kTnEntryPointNames[i], name) == 0) return i;
  return -1;
}

void AppendArg(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  out += text;
}

void AppendArg(std::string& out, const char* text) {
  if (text == nullptr) {
    out += "null";
    return;
  }
  out += '"';
  // The text goes in as it is, with quotes and control characters unescaped.
  out += text;
  out += '"';
}

void AppendArg(std::string& out, const void* pointer) {
  if (pointer == nullptr) {
    out += "null";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
  out += text;
}

void AppendArg(std::string& out, unsigned long* pointer) {
  if (pointer == nullptr) {
    out += "null";
    return;
  }
  char text[24];
  std::snprintf(text, sizeof(text), "[0x%lx]", *pointer);
  out += text;
}

std::string CallFormat<Entry::tn_ParameterSet>::Format(HCAM hCam, UINT command, void* param, UINT size) {
  constexpr UINT kLoadFile = 2, kSaveFile = 4;
  // Other commands, and a null name, are shown as plain arguments.
  if ((command != kLoadFile && command != kSaveFile) || param == nullptr) return FormatArgs(hCam, command, param, size);
  std::wstring name;
  // The size counts bytes, so 10 bytes allow 5 characters of two bytes each. A size of 0 gives no
  // bound, and kMaxWideName takes its place. A name not read whole ends in dots.
  const bool whole =
      ReadWideArgument(static_cast<const wchar_t*>(param), size == 0 ? kMaxWideName : size / sizeof(wchar_t), &name);
  std::string shown = "\"";
  for (char c : Utf8Of(name)) {
    char escaped[8];
    std::snprintf(escaped, sizeof(escaped), "\\x%02x", static_cast<unsigned char>(c));
    // The cast matters: where char is signed, the bytes of a non-ASCII character are negative and
    // would be escaped too. A line feed becomes \x0a, which keeps the call on one line.
    shown += static_cast<unsigned char>(c) < 0x20 ? std::string(escaped) : std::string(1, c);
  }
  shown += whole ? "\"" : "...\"";
  return FormatArgs(hCam, command) + ", " + shown + ", " + std::to_string(size);
}

// Settles the unconditional status first, then the conditional ones, then the exception. With a
// skip of 1 and a count of 2, the first call runs, the second and third are answered, and the
// fourth runs again.
CallRecord BeginCall(Entry entry, const char* name, std::string&& args, const CallSelector& selector) {
  CallState& state = State();
  CallRecord record;
  int index = static_cast<int>(entry);
  std::lock_guard<std::mutex> guard(state.lock);
  ++state.counts[index];
  bool skipped = false;
  if (state.injectSkip[index] > 0) {
    --state.injectSkip[index];
    // A skipped call must run normally, so it does not use up an exception either. A conditional
    // injection can still answer it.
    skipped = true;
  } else if (state.injectRemaining[index] > 0) {
    --state.injectRemaining[index];
    record.injected = true;
    record.injectedStatus = state.injectStatus[index];
  }
  // Also needed when the call is answered already, because conditional injections count every call
  // they match.
  if (!state.conditional.empty()) CountConditional(state, entry, selector, &record);
  if (!skipped && !record.injected && state.injectThrows[index] > 0) {
    --state.injectThrows[index];
    record.throws = true;
  }
  if (state.logEnabled) {
    std::string line = name;
    line += '(';
    line += args;
    line += ')';
    if (record.injected) line += " [injected]";
    if (record.throws) line += " [exception]";
    state.log.push_back(std::move(line));
    if (state.log.size() > kMaxLogLines) {
      state.log.pop_front();
      ++state.logBase;
    }
    // Taken after the trimming: when the log first overflows, the base is 1 and the size 200000,
    // which gives index 200000. With logging off the index stays -1, and EndCall does nothing.
    record.logIndex = state.logBase + static_cast<int64_t>(state.log.size()) - 1;
  }
  return record;
}

void EndCall(const CallRecord& record, INT result) {
  if (record.logIndex < 0) return;
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  int64_t position = record.logIndex - state.logBase;
  // The line may have been trimmed or cleared while the call was running; its result is then
  // dropped.
  if (position < 0 || position >= static_cast<int64_t>(state.log.size())) return;
  state.log[static_cast<size_t>(position)] += " -> " + std::to_string(result);
}

// Leaves injectStatus alone, since it is read only while injectRemaining is above zero and
// InjectStatus sets both together.
void ResetCallState() {
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  std::memset(state.counts, 0, sizeof(state.counts));
  std::memset(state.injectSkip, 0, sizeof(state.injectSkip));
  std::memset(state.injectRemaining, 0, sizeof(state.injectRemaining));
  std::memset(state.injectThrows, 0, sizeof(state.injectThrows));
  state.conditional.clear();
  state.log.clear();
  state.logBase = 0;
  state.logEnabled = true;
}

int CallCount(const char* name) {
  int index = EntryIndexOf(name);
  if (index < 0) return -1;
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.counts[index];
}

// Replaces the entry point's earlier unconditional injection. A skip and count of 0 switch it off.
bool InjectStatus(const char* name, int skip, int count, INT status) {
  int index = EntryIndexOf(name);
  if (index < 0 || count < 0 || skip < 0) return false;
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.injectSkip[index] = skip;
  state.injectRemaining[index] = count;
  state.injectStatus[index] = status;
  return true;
}

// Takes no skip of its own: the exceptions wait until calls are neither skipped nor answered by a
// status.
bool InjectException(const char* name, int count) {
  int index = EntryIndexOf(name);
  if (index < 0 || count < 0) return false;
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.injectThrows[index] = count;
  return true;
}

std::string InjectStatusWhere(const char* name, const CallMatch& match, int skip, int count, INT status) {
  int index = EntryIndexOf(name);
  if (index < 0) return std::string("no such entry point: ") + (name ? name : "(null)");
  if (count < 0 || skip < 0) return "negative skip or count";
  Entry entry = static_cast<Entry>(index);
  if (!HasSelector(entry)) return std::string(name) + " has no command, mode or value argument to match";
  if (match.anySetting && !KnowsSettingCalls(entry))
    return std::string("the simulator does not know which calls of ") + name + " set something";
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto& list = state.conditional;
  // At most one injection per match exists, so the search can stop at the first hit. The
  // replacement joins the end of the list and so loses its predecessor's turn; a count of 0 only
  // removes.
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->entry != index || it->match.anySetting != match.anySetting ||
        (!match.anySetting && it->match.argument != match.argument))
      continue;
    list.erase(it);
    break;
  }
  if (count > 0) list.push_back({index, match, skip, count, status});
  return std::string();
}

std::string CallLogText() {
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  std::string text;
  for (const std::string& line : state.log) {
    text += line;
    text += '\n';
  }
  return text;
}

void ClearCallLog() {
  CallState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Moving the base past the cleared lines gives calls still running a negative position in
  // EndCall, so their results do not land on newer lines.
  state.logBase += static_cast<int64_t>(state.log.size());
  state.log.clear();
}

void SetCallLogEnabled(bool enabled) { State().logEnabled = enabled; }

}  // namespace sim
