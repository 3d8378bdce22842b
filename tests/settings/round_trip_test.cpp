// What an application sets through the filter's interfaces comes back in the slot's next filter,
// after the camera itself was put back to its defaults: from the registry, as REG_DWORDs under the
// camera model's key, one key per model that the slot has seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "diag/guid_names.h"
#include "tests/settings/settings_fixture.h"

namespace settings_test {
namespace {

// REFERENCE_TIME counts units of 100 ns: 10,000,000 / 800,000 = 12.5.
constexpr REFERENCE_TIME kFrameTime12_5 = 800000;  // 12.5 frames per second

// Puts the automatic flag into the text beside the value, so that one comparison covers both: 1
// with the Auto flag gives "white balance 1 auto", 61 without it "gain 61".
std::string Described(const char* what, long value, long flags) {
  return std::string(what) + " " + std::to_string(value) + ((flags & VideoProcAmp_Flags_Auto) != 0 ? " auto" : "");
}

// A Get that fails gives "no gain" or the like, which equals no expected text, so the case fails
// readably and not on the zeros the variables start with.
std::string ProcAmp(const SlotFilter& slot, long property, const char* what) {
  long value = 0, flags = 0;
  if (slot.procAmp->Get(property, &value, &flags) != S_OK) return "no " + std::string(what);
  return Described(what, value, flags);
}

// The null check has to come before HeaderOf, which dereferences pbFormat unchecked; Format()
// returns an empty type when the pin tells none. The frame time is part of the text, so a size
// restored at another rate fails too.
std::string FormatOf(const SlotFilter& slot) {
  const CMediaType format = slot.Format();
  if (format.pbFormat == nullptr) return "no format";
  const BITMAPINFOHEADER& bitmap = HeaderOf(format).bmiHeader;
  return std::string(diag::GuidName(format.subtype).c_str()) + " " + std::to_string(bitmap.biWidth) + "x" +
         std::to_string(bitmap.biHeight) + " " + std::to_string(HeaderOf(format).AvgTimePerFrame);
}

// One setting: made in the first lifetime, and how the filter shows it, which must differ from
// what a new camera shows.
struct RoundTripCase {
  const char* name;
  // An ASSERT that fails in here leaves the lambda alone, not the test; the test's next check of
  // observe is fatal and stops it if the setting did not take.
  void (*set)(const SlotFilter&);
  std::string (*observe)(const SlotFilter&);
  const char* expected;
};
void PrintTo(const RoundTripCase& testCase, std::ostream* out) { *out << testCase.name; }

const RoundTripCase kRoundTrips[] = {
    {"Format",
     [](const SlotFilter& s) {
       CMediaType type = s.ListedAt(MEDIASUBTYPE_RGB24, 640, 480, kFrameTime12_5);
       ASSERT_EQ(s.config->SetFormat(&type), S_OK);
     },
     FormatOf, "MEDIASUBTYPE_RGB24 640x480 800000"},
    {"Gain",
     [](const SlotFilter& s) { ASSERT_EQ(s.procAmp->Set(VideoProcAmp_Gain, 61, VideoProcAmp_Flags_Manual), S_OK); },
     [](const SlotFilter& s) { return ProcAmp(s, VideoProcAmp_Gain, "gain"); }, "gain 61"},
    {"Gamma",
     [](const SlotFilter& s) { ASSERT_EQ(s.procAmp->Set(VideoProcAmp_Gamma, 180, VideoProcAmp_Flags_Manual), S_OK); },
     [](const SlotFilter& s) { return ProcAmp(s, VideoProcAmp_Gamma, "gamma"); }, "gamma 180"},
    {"Exposure", [](const SlotFilter& s) { ASSERT_EQ(s.tarnPin->SetExposureTime(12340), S_OK); },
     [](const SlotFilter& s) {
       long microseconds = 0;
       return s.tarnPin->GetExposureTime(&microseconds) == S_OK ? "exposure " + std::to_string(microseconds) + " us"
                                                                : std::string("no exposure");
     },
     "exposure 12340 us"},
    {"BlackLevel",
     [](const SlotFilter& s) {
       ASSERT_EQ(s.procAmp->Set(VideoProcAmp_Brightness, 23, VideoProcAmp_Flags_Manual), S_OK);
     },
     [](const SlotFilter& s) { return ProcAmp(s, VideoProcAmp_Brightness, "black level"); }, "black level 23"},
    {"ColorCorrectionOff",
     [](const SlotFilter& s) {
       ASSERT_EQ(s.procAmp->Set(VideoProcAmp_ColorEnable, 0, VideoProcAmp_Flags_Manual), S_OK);
     },
     [](const SlotFilter& s) { return ProcAmp(s, VideoProcAmp_ColorEnable, "colour correction"); },
     "colour correction 0"},
    {"AutoGainAndExposure",
     [](const SlotFilter& s) {
       ASSERT_EQ(s.procAmp->Set(VideoProcAmp_Gain, 0, VideoProcAmp_Flags_Auto), S_OK);
       ASSERT_EQ(s.cameraControl->Set(CameraControl_Exposure, 0, CameraControl_Flags_Auto), S_OK);
     },
     [](const SlotFilter& s) {
       // The flags start at 0, so a Get that fails reads as manual and fails the case. The second
       // call overwrites the value of the first: only the flags are compared.
       long value = 0, gainFlags = 0, exposureFlags = 0;
       s.procAmp->Get(VideoProcAmp_Gain, &value, &gainFlags);
       s.cameraControl->Get(CameraControl_Exposure, &value, &exposureFlags);
       return std::string((gainFlags & VideoProcAmp_Flags_Auto) != 0 ? "auto gain" : "manual gain") +
              ((exposureFlags & CameraControl_Flags_Auto) != 0 ? ", auto exposure" : ", manual exposure");
     },
     "auto gain, auto exposure"},
    {"AutoWhiteBalance",
     [](const SlotFilter& s) {
       ASSERT_EQ(s.procAmp->Set(VideoProcAmp_WhiteBalance, 0, VideoProcAmp_Flags_Auto), S_OK);
     },
     [](const SlotFilter& s) {
       long value = 0, flags = 0;
       s.procAmp->Get(VideoProcAmp_WhiteBalance, &value, &flags);
       return std::string((flags & VideoProcAmp_Flags_Auto) != 0 ? "automatic" : "manual") + " white balance";
     },
     "automatic white balance"},
    {"AutoWhiteBalanceSecondWay",
     [](const SlotFilter& s) {
       // The value tells this case from the one above, which looks at the flag alone: a restore
       // that brought back automatic mode with another value than 1 would pass there and fail
       // here.
       ASSERT_EQ(s.procAmp->Set(VideoProcAmp_WhiteBalance, 1, VideoProcAmp_Flags_Auto), S_OK);
     },
     [](const SlotFilter& s) { return ProcAmp(s, VideoProcAmp_WhiteBalance, "white balance"); },
     "white balance 1 auto"},
    {"BadPixelCorrectionOff",
     [](const SlotFilter& s) {
       // The local pointer drops its reference when the lambda ends. One that lived on would keep
       // the filter alive past Release, and the settings are saved when the filter goes.
       ComPtr<ITarnCaptureEx> capture;
       ASSERT_EQ(s.filter.As(&capture), S_OK);
       ASSERT_EQ(capture->SetBadPixelCorrection(0), S_OK);
     },
     [](const SlotFilter& s) {
       ComPtr<ITarnCaptureEx> capture;
       long enabled = -1;
       if (FAILED(s.filter.As(&capture)) || capture->GetBadPixelCorrection(&enabled) != S_OK)
         return std::string("no bad pixel correction");
       return std::string("bad pixel correction ") + std::to_string(enabled);
     },
     "bad pixel correction 0"},
    {"Mirrors",
     [](const SlotFilter& s) {
       ASSERT_EQ(s.videoControl->SetMode(s.pin.Get(), VideoControlFlag_FlipHorizontal | VideoControlFlag_FlipVertical),
                 S_OK);
     },
     [](const SlotFilter& s) {
       long mode = 0;
       s.videoControl->GetMode(s.pin.Get(), &mode);
       // The mode can hold trigger flags as well; the mask leaves the two mirrors, 1 for
       // horizontal plus 2 for vertical, hence "mode 3".
       return std::string("mode ") +
              std::to_string(mode & (VideoControlFlag_FlipHorizontal | VideoControlFlag_FlipVertical));
     },
     "mode 3"},
};

class RoundTripTest : public SettingsTest, public ::testing::WithParamInterface<RoundTripCase> {};

// The first lifetime makes the setting and the second restores it. The test sets nothing in the
// second, so the third shows what a restored filter saved on its own, and a value that shifts with
// each save and load is caught.
TEST_P(RoundTripTest, ComesBackInTheNextLifetime) {
  const RoundTripCase& testCase = GetParam();
  Create();
  // Without this check a case whose expected text is also the default would pass with nothing
  // stored at all.
  ASSERT_NE(testCase.observe(slot), testCase.expected) << "a new camera shows it already";
  testCase.set(slot);
  ASSERT_EQ(testCase.observe(slot), testCase.expected);
  NextLifetime();
  EXPECT_EQ(testCase.observe(slot), testCase.expected);
  NextLifetime();
  EXPECT_EQ(testCase.observe(slot), testCase.expected) << "a restored setting is saved again as it was";
}

INSTANTIATE_TEST_SUITE_P(Settings, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ValuesAreDwordsUnderTheModelsKeyAsTheCameraHadThem) {
  Create();
  CMediaType type = slot.ListedAt(MEDIASUBTYPE_RGB24, 640, 480, kFrameTime12_5);
  ASSERT_EQ(slot.config->SetFormat(&type), S_OK);
  ASSERT_EQ(slot.procAmp->Set(VideoProcAmp_Gain, 61, VideoProcAmp_Flags_Manual), S_OK);
  ASSERT_EQ(slot.tarnPin->SetExposureTime(12340), S_OK);
  ASSERT_EQ(slot.videoControl->SetMode(slot.pin.Get(), VideoControlFlag_FlipHorizontal), S_OK);
  // Read while the filter still lives, because this is the state that Release saves from.
  const SimCameraState camera = CameraState();
  Release();

  // GroupKey gets its path from the filter's own function, so Stored would follow a changed path
  // without noticing; the literal pins the path down.
  EXPECT_EQ(GroupKey("ImageSize"), "Software\\Norvik\\Tarn\\DirectShow\\Device1\\Settings\\SIM1300C\\ImageSize");
  struct Expected {
    const char* group;
    const char* name;
    long long value;
  };
  // Some values are stored in other units than the interfaces take: 12.5 frames per second become
  // 1250, 12340 us become 1234, and the horizontal mirror is the camera's bit 0x40, not the
  // interface's flag 1.
  const Expected expected[] = {
      {"ImageSize", "Width", 640},
      {"ImageSize", "Height", 480},
      {"ImageSize", "xPosition", camera.imageAoi.x},
      {"ImageSize", "yPosition", camera.imageAoi.y},
      {"ImageSize", "SubSampling", camera.subsampling},
      {"ImageSize", "Binning", camera.binning},
      {"ImageSize", "Orientation", 0x40},
      {"Color", "ColorMode", camera.colorMode},
      {"Gain", "Master", 61},
      {"Gain", "Red", camera.redGain},
      {"Gain", "Green", camera.greenGain},
      {"Gain", "Blue", camera.blueGain},
      {"Gain", "Auto", 0},
      {"Timing", "Clock", camera.pixelClock},
      {"Timing", "Framerate", 1250},
      {"Timing", "Exposure", 1234},
      {"Timing", "MaxExposure", 0},
      {"Timing", "Auto", 0},
      {"Processing", "BLEnable", camera.blackLevelMode},
      {"Processing", "BlackLevel", camera.blackLevelOffset},
      {"Resampling", "Binning_Mode", camera.binning},
      {"Resampling", "Subsampling_Mode", camera.subsampling},
  };
  for (const Expected& value : expected)
    EXPECT_EQ(Stored(value.group, value.name), value.value) << value.group << "\\" << value.name;
  EXPECT_EQ(Stored("ImageSize", "FPS"), -1) << "the fast-format flag belongs to one sensor only";
  // Walks everything below the slot's key, so values absent from the table are checked for place
  // and type too. The 9 characters compared are the 8 of the model name and the backslash, which
  // keeps out a longer name with the same start.
  for (const auto& entry : StoredValues()) {
    EXPECT_EQ(entry.first.compare(0, 9, "SIM1300C\\"), 0) << entry.first;
    EXPECT_EQ(entry.second.type, static_cast<DWORD>(REG_DWORD)) << entry.first;
    EXPECT_EQ(entry.second.data.size(), sizeof(DWORD)) << entry.first;
  }
}

// A gain channel the sensor lacks is stored as "none" (-1), which gives the camera nothing to set
// for it; the channel it has comes back.
TEST_F(SettingsTest, AGainChannelTheSensorLacksIsStoredAsNone) {
  UseScenario("[camera]\ncamera_id = 1\ncolor = mono\n");
  Create();
  ASSERT_EQ(slot.procAmp->Set(VideoProcAmp_Gain, 61, VideoProcAmp_Flags_Manual), S_OK);
  Release();
  const char* sensor = "SIM1300M";
  EXPECT_EQ(Stored("Gain", "Master", sensor), 61);
  // Stored reads the DWORD without a sign, so a stored -1 comes back as 4294967295, while -1 from
  // Stored itself means that the value is missing. The long long literal keeps the two apart.
  for (const char* channel : {"Red", "Green", "Blue"})
    EXPECT_EQ(Stored("Gain", channel, sensor), 0xFFFFFFFFLL) << channel;
  // The camera would otherwise still hold the gain of 61 from the first lifetime, and the last
  // check would pass without the registry.
  ResetCameras();
  Create();
  EXPECT_EQ(CameraState().masterGain, 61);
}

// A slot used with one camera model and then another keeps a set for each, named by the sensor;
// a name of 32 characters, which fills the sensor record without a terminator, names its key whole.
TEST_F(SettingsTest, EachCameraModelOfTheSlotComesBackWithItsOwnValues) {
  const std::string longName(32, 'L');
  struct Model {
    std::string sensor;
    LONG width, height;
  };
  const Model models[] = {{"MODEL_A", 640, 480}, {longName, 320, 240}};
  auto scenarioOf = [](const Model& model) { return "[camera]\ncamera_id = 1\nsensor_name = " + model.sensor + "\n"; };
  // Both models are saved before either is read back, so a second save that overwrote the first
  // model's set shows below. Each turn ends with Release, since the next one changes the scenario
  // and no filter may live then.
  for (const Model& model : models) {
    UseScenario(scenarioOf(model));
    Create();
    CMediaType type = slot.ListedAt(MEDIASUBTYPE_RGB24, model.width, model.height, kFrameTime12_5);
    ASSERT_EQ(slot.config->SetFormat(&type), S_OK) << model.sensor;
    Release();
  }
  for (const Model& model : models) {
    EXPECT_EQ(Stored("ImageSize", "Width", model.sensor.c_str()), model.width) << model.sensor;
    UseScenario(scenarioOf(model));
    Create();
    const CMediaType format = slot.Format();
    EXPECT_EQ(HeaderOf(format).bmiHeader.biWidth, model.width) << model.sensor;
    EXPECT_EQ(HeaderOf(format).bmiHeader.biHeight, model.height) << model.sensor;
    EXPECT_EQ(CameraState().imageAoi.width, model.width) << model.sensor;
    Release();
  }
}

// A camera that changes its size only through image formats gets one chosen only for a size
// stored for it: a camera new to the slot keeps the format it opened with.
TEST_F(SettingsTest, ACameraOfImageFormatsGetsAFormatOnlyForAStoredSize) {
  UseScenario("[camera]\ncamera_id = 1\nsensor_id = 523\n");
  Create();
  int selections = 0;
  // The number after a logged call's first comma is its second argument; 3 there counts as
  // choosing a format. Base 0 lets strtol read decimal and hexadecimal alike. The count comes
  // before the SetFormat below, whose calls are not meant.
  for (const std::string& line : testing_support::CallsOf("tn_ImageFormat"))
    if (std::strtol(line.c_str() + line.find(',') + 1, nullptr, 0) == 3) ++selections;
  EXPECT_EQ(selections, 0) << "no size was stored";
  // Kept to show further down that the camera did not open 640 wide anyway, in which case the
  // restored width would prove nothing.
  const SimRect opened = CameraState().imageAoi;
  CMediaType type = slot.ListedAt(MEDIASUBTYPE_RGB24, 640, 480, kFrameTime12_5);
  ASSERT_EQ(slot.config->SetFormat(&type), S_OK);
  NextLifetime();
  EXPECT_NE(opened.width, 640);
  EXPECT_EQ(CameraState().imageAoi.width, 640);
  EXPECT_EQ(CameraState().imageAoi.height, 480);
  EXPECT_EQ(HeaderOf(slot.Format()).bmiHeader.biWidth, 640);
  EXPECT_NE(Stored("ImageSize", "FPS"), -1) << "the fast-format flag is stored for this sensor";
}

}  // namespace
}  // namespace settings_test
