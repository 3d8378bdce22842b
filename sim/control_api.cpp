// The simulator's control interface for tests and tools.
#include <fstream>
#include <sstream>

#include "sim/acquisition.h"
#include "sim/call_log.h"
#include "sim/no_throw.h"
#include "sim/protocol_violations.h"
#include "sim/scenario.h"
#include "sim/sim_camera.h"
#include "sim/simctl.h"

using namespace sim;

namespace sim {

// Stores the reason for simctl_GetLastError and returns -1, so a caller can refuse in one return
// statement. The lock is recursive, so this also works for callers that already hold it, such as
// simctl_AddCamera.
int Refuse(const std::string& message) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  Lib().lastError = message;
  return -1;
}

// Cuts the text to size - 1 characters and always terminates what it writes: "abcdef" into a
// buffer of 4 gives "abc". A null buffer or a size of 0 or less writes nothing, which lets callers
// ask for a length or count alone.
void CopyText(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  size_t copied = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
  text.copy(buffer, copied);
  buffer[copied] = '\0';
}

}  // namespace sim

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Cameras leave the library in two steps: their frame threads are stopped under the lock, and
// joined and the cameras destroyed after it was released (a frame thread needs the lock to end).
struct Departing {
  std::vector<std::unique_ptr<SimCamera>> cameras;
  std::vector<LiveStop> threads;  // destroyed, and so joined, before the cameras

  // StopLive needs the camera itself, so it runs before the pointer is moved. The move changes
  // only the owner; the camera stays at its address while its thread winds down.
  void Take(std::unique_ptr<SimCamera> camera) {
    threads.push_back(StopLive(*camera));
    cameras.push_back(std::move(camera));
  }
};

// Replaces the whole set of cameras with those of a scenario text. Parsing comes first and works
// on a local Scenario, so a bad text changes nothing but the last error.
int Install(const std::string& text) {
  Scenario scenario;
  std::string error;
  if (!ParseScenario(text, &scenario, &error)) return Refuse(error);
  // Must be declared before the guard. Locals are destroyed in reverse order, so the lock is
  // released first and the threads are joined after it; the other way round, the join would wait
  // for a thread that waits for this lock.
  Departing departing;
  Guard guard(Lib().lock);
  for (auto& camera : Lib().cameras) departing.Take(std::move(camera));
  Lib().version = scenario.version;
  Lib().startupParameterSet = scenario.startupParameterSet;
  Lib().cameras = std::move(scenario.cameras);
  Lib().lastError.clear();
  return 0;
}

// InjectStatusWhere answers with a reason, and an empty one means the injection was accepted.
int InjectWhere(const char* entryPoint, const CallMatch& match, int skip, int count, int status) {
  std::string why = InjectStatusWhere(entryPoint, match, skip, count, status);
  return why.empty() ? 0 : Refuse(why);
}

}  // namespace

// Clears the recorded calls and violations, then installs the scenario file named by the
// environment, or the default text. A file that can't be read or parsed isn't an error here: the
// default takes its place, and Install clears the message the file left behind.
SIMCTL_API int simctl_ResetScenario(void) {
  return NoThrow(-1, [&] {
    ResetCallState();
    ClearProtocolViolations();
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("TARN_SIM_SCENARIO", path, MAX_PATH);
    // A length of 0 means the variable is unset or empty. When the path doesn't fit, the call
    // returns the size it needs, which is at least MAX_PATH, and the buffer holds no usable path.
    if (length > 0 && length < MAX_PATH && simctl_LoadScenarioFile(path) == 0) return 0;
    return Install(DefaultScenarioText());
  });
}

SIMCTL_API int simctl_LoadScenario(const char* text) {
  return NoThrow(-1, [&] {
    if (text == nullptr) return Refuse("no scenario text");
    return Install(text);
  });
}

SIMCTL_API int simctl_LoadScenarioFile(const char* path) {
  return NoThrow(-1, [&] {
    if (path == nullptr) return Refuse("no scenario file");
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    // Tests the file stream and not the content stream: inserting an empty file marks only the
    // content stream as failed, so an empty file still reaches the parser as empty text.
    if (!file) return Refuse(std::string("cannot read scenario file ") + path);
    return Install(content.str());
  });
}

SIMCTL_API const char* simctl_GetLastError(void) {
  return NoThrow(static_cast<const char*>(""), [&] {
    Guard guard(Lib().lock);
    // The pointer leads into the shared string, so callers must copy the text before another call
    // changes the last error.
    return Lib().lastError.c_str();
  });
}

SIMCTL_API int simctl_AddCamera(const char* keys) {
  return NoThrow(-1, [&] {
    if (keys == nullptr) return Refuse("no camera keys");
    Scenario scenario;
    std::string error;
    // The keys are parsed as the body of a one-camera scenario, so they follow the same rules as a
    // scenario file.
    if (!ParseScenario(std::string("[camera]\n") + keys, &scenario, &error)) return Refuse(error);
    Guard guard(Lib().lock);
    SimCamera& added = *scenario.cameras.front();
    for (auto& camera : Lib().cameras)
      if (camera->deviceId == added.deviceId)
        return Refuse("device id already in use: " + std::to_string(added.deviceId));
    Lib().cameras.push_back(std::move(scenario.cameras.front()));
    return 0;
  });
}

SIMCTL_API int simctl_RemoveCamera(DWORD cameraId) {
  return NoThrow(-1, [&] {
    // Declared before the guard for the same reason as in Install: the frame thread is joined once
    // the lock is free.
    Departing departing;
    Guard guard(Lib().lock);
    auto& cameras = Lib().cameras;
    for (auto it = cameras.begin(); it != cameras.end(); ++it) {
      if ((*it)->cameraId != cameraId) continue;
      departing.Take(std::move(*it));
      // Erasing invalidates the iterator, so the function returns at once instead of continuing
      // the loop.
      cameras.erase(it);
      return 0;
    }
    return Refuse("no camera with camera id " + std::to_string(cameraId));
  });
}

SIMCTL_API int simctl_GetCameraCount(void) {
  return NoThrow(-1, [&] {
    Guard guard(Lib().lock);
    return static_cast<int>(Lib().cameras.size());
  });
}

SIMCTL_API void simctl_SetVersion(DWORD version) {
  NoThrow([&] {
    Guard guard(Lib().lock);
    Lib().version = version;
  });
}

SIMCTL_API int simctl_InjectStatus(const char* entryPoint, int count, int status) {
  return NoThrow(-1, [&] { return simctl_InjectStatusAfter(entryPoint, 0, count, status); });
}

SIMCTL_API int simctl_InjectStatusAfter(const char* entryPoint, int skip, int count, int status) {
  return NoThrow(-1, [&] {
    // A null name is shown as "(null)", because a std::string can't be built from a null pointer.
    if (!InjectStatus(entryPoint, skip, count, status))
      return Refuse(std::string("no such entry point: ") + (entryPoint ? entryPoint : "(null)"));
    return 0;
  });
}

SIMCTL_API int simctl_InjectStatusWhere(const char* entryPoint, int firstArgument, int skip, int count, int status) {
  return NoThrow(-1, [&] { return InjectWhere(entryPoint, CallMatch{false, firstArgument}, skip, count, status); });
}

SIMCTL_API int simctl_InjectStatusOnSet(const char* entryPoint, int skip, int count, int status) {
  return NoThrow(-1, [&] { return InjectWhere(entryPoint, CallMatch{true, 0}, skip, count, status); });
}

SIMCTL_API int simctl_InjectException(const char* entryPoint, int count) {
  return NoThrow(-1, [&] {
    if (!InjectException(entryPoint, count))
      return Refuse(std::string("no such entry point: ") + (entryPoint ? entryPoint : "(null)"));
    return 0;
  });
}

SIMCTL_API int simctl_GetCallCount(const char* entryPoint) {
  return NoThrow(-1, [&] { return CallCount(entryPoint); });
}

// Returns the room the full log needs, terminator included, even when the copy was cut: a log of
// 120 characters answers 121. Callers can pass a null buffer first and allocate from the answer.
SIMCTL_API int simctl_GetCallLog(char* buffer, int size) {
  return NoThrow(-1, [&] {
    std::string text = CallLogText();
    CopyText(text, buffer, size);
    return static_cast<int>(text.size()) + 1;
  });
}

SIMCTL_API void simctl_ClearCallLog(void) {
  NoThrow([&] { ClearCallLog(); });
}

SIMCTL_API void simctl_SetCallLogEnabled(int enabled) {
  NoThrow([&] { SetCallLogEnabled(enabled != 0); });
}

SIMCTL_API int simctl_GetOpenCameraCount(void) {
  return NoThrow(-1, [&] {
    Guard guard(Lib().lock);
    int open = 0;
    for (auto& camera : Lib().cameras)
      if (camera->handle != 0) ++open;
    return open;
  });
}
