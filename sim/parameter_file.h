// Parameter files on disk: read and written whole, and the file a parameter set command without a
// file name uses.
#pragma once

#include <string>

#include "sim/sim_camera.h"

namespace sim {

// The whole file; false with the reason (the system's text of the error) in *why.
bool ReadParameterFile(const std::wstring& path, std::string* text, std::string* why);
// Replaces the file with the text; false with the reason in *why.
bool WriteParameterFile(const std::wstring& path, const std::string& text, std::string* why);

// The file of a command without a file name: the camera key parameter_file, else the environment
// variable TARN_SIM_PARAMETER_FILE; false when neither names one. Lock held.
bool DefaultParameterFile(const SimCamera& camera, std::wstring* path);

}  // namespace sim
