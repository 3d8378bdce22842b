// Simulated camera state of the parameter sets: the set the camera stores, and the file a command
// without a file name uses. The keys of a set and its text are in sim/parameter_set.h.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// A parameter set as a file, a scenario key or the camera itself gives it: the numbers of each key
// it holds, by key name. Loading leaves a setting whose key the set lacks as it is.
using ParameterValues = std::map<std::string, std::vector<double>>;

struct ParameterSetModel {
  // The set tn_ParameterSet command 3 stores and command 1 loads; none while the camera holds none.
  // It belongs to the camera: closing and opening it again keeps it.
  std::optional<ParameterValues> stored;
  std::string defaultFile;  // the camera key parameter_file (UTF-8); empty when there is none
};

}  // namespace sim
