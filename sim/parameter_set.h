// Parameter sets: the settings a set holds, its text (the content of a parameter file), and loading
// one into a camera with the rules of the individual setters. Format and keys in sim/README.md.
#pragma once

#include <string>
#include <vector>

#include "sim/sim_camera.h"

namespace sim {

using ParameterNumbers = std::vector<double>;

// One key of a parameter set. The table holds them in the order loading applies them: what the
// others depend on first (the resampling before the image AOI, the image AOI before the measurement
// areas and the timing, the pixel clock before the frame rate).
struct ParameterKey {
  const char* name;
  int count;         // numbers in its value, comma separated
  bool integer;      // whole numbers only
  const char* form;  // what the value holds, for messages
  // The camera's present value; empty when the camera lacks the setting. Lock held.
  ParameterNumbers (*capture)(const SimCamera& camera);
  // Sets it with the setter's rules: kSuccess, or the setter's status and its text. Lock held.
  INT (*apply)(SimCamera& camera, const ParameterNumbers& value);
};

const std::vector<ParameterKey>& ParameterKeys();
const ParameterKey* FindParameterKey(const std::string& name);

// Reads the text of a parameter file: "key = value" lines, '#' comments. False with the line and
// the reason in *why for an unknown or repeated key, a value of the wrong form, or a text without
// any key (no parameter file); *values is then untouched.
bool ParseParameterSet(const std::string& text, ParameterValues* values, std::string* why);
// The text of a file that holds these values, in the table's order, below a comment line.
std::string FormatParameterSet(const ParameterValues& values, const std::string& comment);

// Every setting the camera has, as it is now. Lock held.
ParameterValues CaptureParameterSet(const SimCamera& camera);
// Applies the values key by key in the table's order. A value a setter refuses, or a change the
// camera refuses while live (sim/protocol_violations.h, counted for `entryPoint`), leaves the
// camera's configuration as it was; the answer is then the refusal's status, and its text for
// tn_GetError names `source` and the key. Lock held.
INT LoadParameterSet(SimCamera& camera, const ParameterValues& values, const char* entryPoint,
                     const std::string& source);

}  // namespace sim
