// Test support for GUI tests, which run in their own Wine prefix under Xvfb (tarn_add_gui_test in
// tests/CMakeLists.txt, scripts/gui-session): whether this is such a run, Windows paths of files
// in the build tree, and screenshots of the X screen taken on the Linux side.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// True inside a GUI session (TARN_GUI_SESSION is set); GUI tests skip themselves otherwise.
bool InGuiSession();

// The Windows form of a Linux path (Wine's Z: drive maps the root).
std::wstring WinePath(const std::string& unixPath);

// Directory for test artefacts (TARN_ARTEFACT_DIR), as a Windows path with a trailing
// backslash; empty when not set.
std::wstring ArtefactDir();
// Where a test writes the artefact `name`: the artefact directory, or the temporary directory when
// none is set.
std::wstring ArtefactPath(const wchar_t* name);

// Paints the window and its children now, on their own thread, before it returns: a screenshot
// asked for afterwards shows them as they are. (Wine copies a thread's windows to the screen when
// the thread next waits for messages, which happens long before the session takes the picture.)
void PaintNow(HWND window);

// Asks the session for a screenshot of the whole screen saved as <name>.png in the session's
// screenshot directory and waits until it is written. False when there is no session or no
// screenshot came within the time.
bool TakeScreenshot(const std::string& name, unsigned timeoutMs = 10000);
// The same for one rectangle of the screen (screen coordinates, such as GetWindowRect gives), saved
// as <folder>/<name>.png below the screenshot directory.
bool TakeScreenshot(const std::string& folder, const std::string& name, const RECT& area, unsigned timeoutMs = 10000);

}  // namespace testing_support
