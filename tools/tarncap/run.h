// tarncap's entry: parses the command line and runs the command on a COM apartment of its own.
#pragma once

namespace tarncap {

// An ExitCode.
int Run(int argc, const char* const* argv);

}  // namespace tarncap
