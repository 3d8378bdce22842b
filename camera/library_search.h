// Locating the camera library without the current directory in the search order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace camera {

// The directories searched for a bare library name, in order: the application's directory, the
// system directory, the Windows directory, then each absolute directory on PATH. Relative PATH
// entries (".", empty) are left out: they resolve against the current directory.
std::vector<std::string> LibrarySearchDirectories();

// Loads a library by name. A name with a directory part is loaded as given; a bare name is loaded
// from the first search directory that holds the file. Returns null when nothing was loaded.
HMODULE LoadLibrarySafely(const char* fileName);

}  // namespace camera
