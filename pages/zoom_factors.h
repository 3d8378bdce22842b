// The digital zoom factors the Image Processing page offers, and where a factor the user typed
// lands among them. A camera's counts and steps are not trusted: a list of more than
// kMaxZoomFactors entries, or one that is not finite and increasing, is no list, and a range
// without a positive finite step gives no factors.
#pragma once

#include <windows.h>

#include <vector>

#include "TarnCapture.h"

constexpr UINT kMaxZoomFactors = 1024;

// The camera's own list when it can be counted and read; else its range in its steps; else none.
std::vector<double> ReadZoomFactors(ITarnDigitalZoom* zoom);
// The entries of minimum..maximum in steps of increment, or none when they are not a usable range.
std::vector<double> ZoomRangeFactors(double minimum, double maximum, double increment);
// The index of the entry nearest to `factor`, halfway between two the larger; -1 for no entries.
int NearestZoomIndex(const std::vector<double>& factors, double factor);
// The factor to write for the text the user typed: a whole, finite, plain number, moved into the
// camera's range onto its nearest step when the range can be read, else onto the nearest entry
// of `factors`. False when the text is no factor or there is nowhere to put it.
bool TypedZoomFactor(ITarnDigitalZoom* zoom, const std::vector<double>& factors, const WCHAR* text, double* factor);
