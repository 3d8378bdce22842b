// The parameters of "tn_SetAutoParameter" and the per-frame step of the automatics that use them.
#pragma once

#include "sim/sim_camera.h"

namespace sim {

// Set codes of the switches of the library's automatics, and of the sensor's automatics and white
// balance (0 off, 1 on, or one of its modes).
constexpr INT kAutoGain = 0x8800, kAutoShutter = 0x8802, kAutoWhiteBalance = 0x8804, kAutoFramerate = 0x8806;
constexpr INT kSensorAutoGain = 0x8808, kSensorAutoShutter = 0x8810, kSensorAutoGainShutter = 0x8812;
constexpr INT kSensorAutoFramerate = 0x8814, kSensorAutoWhiteBalance = 0x8816;
// Set codes of the sensor's photometry modes and of the parameters of the library's automatics
// (the white balance's offsets and range are pairs).
constexpr INT kShutterPhotometryMode = 0x801E, kGainPhotometryMode = 0x801F;
constexpr INT kAutoBrightnessReference = 0x8000, kAutoMaxGain = 0x8002, kAutoMaxExposure = 0x8004;
constexpr INT kAutoBrightnessSpeed = 0x8006, kAutoWbOffsets = 0x8008, kAutoWbRange = 0x800A, kAutoWbSpeed = 0x800C;
// Set codes of the sensor's contrast value, backlight switch and anti-flicker mode.
constexpr INT kAutoContrast = 0x8024, kAutoBacklight = 0x8031, kAntiFlickerMode = 0x8036;

// The current value of one parameter named by its set code (value1, or value2 of a pair); the
// default while it was never set. Call with Lib().lock held.
double AutoParameterValue(const SimCamera& camera, INT setCode, bool second = false);
bool AutoParameterOn(const SimCamera& camera, INT setCode);
// Whether the camera has the automatic feature the parameter belongs to.
bool AutoParameterAvailable(const SimCamera& camera, INT setCode);
// Sets value1 of a parameter by its set code with the rules of "tn_SetAutoParameter": kSuccess,
// or its refusal (125, or 155 for an automatic feature the camera lacks) with the reason for
// tn_GetError. Call with Lib().lock held.
INT SetAutoParameter(SimCamera& camera, INT setCode, double value);

// One frame of the automatics that are on: exposure, gains and frame rate move toward their
// targets at the configured speeds. Registered as a frame hook; call with Lib().lock held.
void StepAutomatics(SimCamera& camera);
// The automatic focus's part of that step: the lens moves toward the sharpest position.
void StepAutoFocus(SimCamera& camera);

}  // namespace sim
