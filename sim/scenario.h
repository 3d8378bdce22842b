// Scenarios: the simulated library's version and cameras, from text.
//
// Format (see sim/README.md): '#' starts a comment; "key = value" lines; library keys come before
// the first "[camera]" line, each "[camera]" line starts a new camera.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/sim_camera.h"

namespace sim {

using KeyValues = std::map<std::string, std::string>;

// Families give a camera its model from the scenario keys. An initialiser reads the keys it
// knows (removing them from `keys`), sets up its part of the camera, and returns false with a
// message in *error for a value it cannot use. Keys left over after all initialisers ran are
// reported as unknown.
using CameraInitialiser = bool (*)(SimCamera& camera, KeyValues& keys, std::string* error);
bool RegisterCameraInitialiser(CameraInitialiser initialiser);

struct Scenario {
  DWORD version = 0x04000000;
  UINT startupParameterSet = 0;
  std::vector<std::unique_ptr<SimCamera>> cameras;
};

// Parses a whole scenario; false with a message naming the line.
bool ParseScenario(const std::string& text, Scenario* scenario, std::string* error);
// Builds one camera from the keys of a [camera] section.
std::unique_ptr<SimCamera> BuildCamera(KeyValues keys, std::string* error);

// The scenario used when none is configured: a colour camera (camera id 1) and a monochrome
// camera (camera id 2).
const char* DefaultScenarioText();

// One line of a "key = value" text (a scenario, a parameter file): kBlank for a line of nothing but
// blanks and a '#' comment; kKeyValue with the key and the value, both trimmed; kOther for anything
// else, with the trimmed line in *key.
enum class TextLine { kBlank, kKeyValue, kOther };
TextLine SplitTextLine(std::string line, std::string* key, std::string* value);
std::string Trim(const std::string& text);

// Value parsing shared by the initialisers: decimal or 0x-hex integers, doubles, yes/no.
bool ParseInt(const std::string& text, long long* value);
bool ParseDouble(const std::string& text, double* value);
bool ParseBool(const std::string& text, bool* value);
// Takes a key out of `keys` if present.
bool TakeKey(KeyValues& keys, const char* key, std::string* value);

}  // namespace sim
