// Drop-down lists of a camera's modes: each entry a name with the mode's bit as its item data, in
// the order of the page's table, listed when the camera's mask has the bit (a bit of 0, "off", is
// always listed). The page selects and reads entries by their item data, never by their text.
#pragma once

#include <windows.h>

struct ModeName {
  UINT bit;
  const WCHAR* text;
};

// Empties the list and fills it with the modes of `mask`; returns the number of entries.
int FillModes(HWND list, const ModeName* names, int count, UINT mask);
// Selects the entry whose item data is `data`; no entry is selected when none has it.
void SelectMode(HWND list, LPARAM data);
// The item data of the selected entry; false when nothing is selected.
bool SelectedMode(HWND list, LPARAM* data);
