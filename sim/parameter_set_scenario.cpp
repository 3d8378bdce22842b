// Scenario keys of the parameter sets (documented in sim/README.md): the set a camera stores from
// the start, from a parameter file or written out in the key, and its default parameter file.
#include <algorithm>

#include "sim/parameter_file.h"
#include "sim/parameter_set.h"
#include "sim/scenario.h"
#include "sim/wide_text.h"

namespace sim {
namespace {

// The stored set is read once, with the scenario: a file that changes later changes nothing.
bool ReadStoredSetFile(const std::string& path, ParameterValues* values, std::string* why) {
  std::string text;
  return ReadParameterFile(WideOf(path), &text, why) && ParseParameterSet(text, values, why);
}

// Lines of a set written out in a scenario key are separated by ';'.
bool ParseStoredSetText(std::string text, ParameterValues* values, std::string* why) {
  std::replace(text.begin(), text.end(), ';', '\n');
  return ParseParameterSet(text, values, why);
}

bool InitParameterSets(SimCamera& camera, KeyValues& keys, std::string* error) {
  ParameterSetModel& model = camera.parameterSets;
  std::string file, text, why;
  const bool fromFile = TakeKey(keys, "stored_parameter_set", &file);
  const bool fromText = TakeKey(keys, "stored_parameter_set_text", &text);
  if (fromFile && fromText) {
    *error = "stored_parameter_set and stored_parameter_set_text exclude each other";
    return false;
  }
  ParameterValues stored;
  if (fromFile && !ReadStoredSetFile(file, &stored, &why)) {
    *error = "stored_parameter_set: parameter file " + file + ": " + why;
    return false;
  }
  if (fromText && !ParseStoredSetText(text, &stored, &why)) {
    *error = "stored_parameter_set_text: " + why;
    return false;
  }
  if (fromFile || fromText) model.stored = std::move(stored);
  if (TakeKey(keys, "parameter_file", &model.defaultFile) && model.defaultFile.empty()) {
    *error = "parameter_file needs a file name";
    return false;
  }
  return true;
}

const bool kRegistered = RegisterCameraInitialiser(&InitParameterSets);

}  // namespace
}  // namespace sim
