// The groups of a slot's settings: one key each below the camera model's key. The writer and the
// reader name them alike.
#pragma once

namespace settings_group {

constexpr const char kImageSize[] = "ImageSize";
constexpr const char kResampling[] = "Resampling";
constexpr const char kColor[] = "Color";
constexpr const char kGain[] = "Gain";
constexpr const char kProcessing[] = "Processing";
constexpr const char kWhiteBalance[] = "White-Balance";
constexpr const char kAutoBrightness[] = "AutoBrightness";
constexpr const char kFaceDetection[] = "FaceDetection";
constexpr const char kImageStabilization[] = "ImageStabilization";
constexpr const char kFocus[] = "Focus";
constexpr const char kTrigger[] = "Trigger";
constexpr const char kFlash[] = "Flash";
constexpr const char kTiming[] = "Timing";

// Bit 3 of a stored orientation mirrors top to bottom, bit 6 left to right.
constexpr int kOrientationFlipVertical = 0x8;

}  // namespace settings_group
