// ITarnCaptureEx's parameter sets and the reset to the camera's defaults on a stopped filter from
// the module: which camera command each name reaches, names refused before the camera is asked,
// files saved and loaded again with the pin's format following the camera, and the defaults.
#include <vfwmsgs.h>

#include <string>

#include "TarnCapture.h"
#include "dshow/media_type.h"
#include "tests/support/capture_module.h"
#include "tests/support/temp_directory.h"

namespace capture_interface_test {
namespace {

using testing_support::CallsOf;
using testing_support::TempDirectory;
using testing_support::Utf8;

// Saves, loads and resets parameters on a filter that is never run, and compares the returned
// HRESULT with the simulator's call log, the camera state and the pin's format. Each test begins
// with Create, which finds the interfaces and empties the log; several then use ChooseFormat to
// set a known format before the call under test. Ansi turns wide paths into the process's code
// page, because the parameter methods take narrow names, and cuts off the terminating zero that a
// conversion with length -1 counts.
std::string Ansi(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &ansi[0], size, nullptr, nullptr);
  ansi.resize(static_cast<size_t>(size - 1));
  return ansi;
}

class ParameterSetsTest : public testing_support::CaptureFilterTest {
 protected:
  // The interface pointers hold references to the filter's objects, so they are dropped before the
  // base class tears down what they came from.
  void TearDown() override {
    config.Reset();
    capture.Reset();
    filter.Reset();
    CaptureFilterTest::TearDown();
  }
  void Create() {
    ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
    ASSERT_EQ(filter.As(&capture), S_OK);
    ComPtr<IEnumPins> pins;
    ComPtr<IPin> pin;
    ASSERT_EQ(filter->EnumPins(&pins), S_OK);
    // Asking for exactly one pin allows a null count pointer, and S_OK then means that the pin was
    // delivered. The format interface is taken from this first pin.
    ASSERT_EQ(pins->Next(1, &pin, nullptr), S_OK);
    ASSERT_EQ(pin.As(&config), S_OK);
    // Creating the filter may already call the camera, so the log is emptied to leave just the
    // calls a test makes itself.
    simctl_ClearCallLog();
  }
  // Width, height and bit depth of the pin's format.
  struct Format {
    long width = 0, height = 0;
    int bits = 0;
    bool operator==(const Format& o) const { return width == o.width && height == o.height && bits == o.bits; }
  };
  // GetFormat hands over an allocated media type, which is freed here after its values are copied.
  // If none comes back the result is 0x0x0, which matches none of the formats expected in these
  // tests.
  Format PinFormat() {
    AM_MEDIA_TYPE* type = nullptr;
    Format format;
    EXPECT_EQ(config->GetFormat(&type), S_OK);
    if (type == nullptr) return format;
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
    // A bitmap header marks top-down rows with a negative height, so the sign is dropped before
    // sizes are compared.
    format = {info->bmiHeader.biWidth, std::labs(info->bmiHeader.biHeight), info->bmiHeader.biBitCount};
    DeleteMediaType(type);
    return format;
  }
  // The pin's listed format of this size and depth, chosen through IAMStreamConfig.
  void ChooseFormat(long width, long height, int bits) {
    int count = 0, size = 0;
    ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
    for (int i = 0; i < count; ++i) {
      AM_MEDIA_TYPE* type = nullptr;
      VIDEO_STREAM_CONFIG_CAPS caps;
      ASSERT_EQ(config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps)), S_OK);
      auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
      // Starting from S_FALSE makes an entry of another bit depth count as not chosen, so the loop
      // goes on to the next one.
      HRESULT hr = S_FALSE;
      if (info->bmiHeader.biBitCount == bits) {
        info->bmiHeader.biWidth = width;
        info->bmiHeader.biHeight = height;
        // Width times height times bytes per pixel is the full image size as long as rows need no
        // padding to four bytes. At 640x480x24 a row is 1920 bytes and the image 921600; at
        // 320x240x32 a row is 1280 bytes.
        info->bmiHeader.biSizeImage = static_cast<DWORD>(width * height * bits / 8);
        type->lSampleSize = info->bmiHeader.biSizeImage;
        hr = config->SetFormat(type);
      }
      // The media type is freed before the result is looked at, so neither the early return nor
      // the next round leaks it.
      DeleteMediaType(type);
      if (hr == S_OK) return;
    }
    FAIL() << "no format " << width << "x" << height << "x" << bits;
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnCaptureEx> capture;
  ComPtr<IAMStreamConfig> config;
};

// Each name and the camera call it makes: command and file name as the camera library got them.
TEST_F(ParameterSetsTest, EachNameReachesItsCommandAndRefusedNamesReachNothing) {
  Create();
  const TempDirectory directory;
  const std::string file = Ansi(directory.File(L"set.ini"));
  // The name is filled up to 255 characters in total: with a 40 character directory, one backslash
  // and 214 times "n". The count uses the wide path's length, so it holds while each path
  // character is one byte in the code page.
  const std::string longest = Ansi(directory.Path()) + "\\" + std::string(255 - directory.Path().size() - 1, 'n');
  const std::string tooLong = longest + "n";
  struct Row {
    const char* label;
    bool save;
    std::string name;
    HRESULT expected;
    std::string call;  // the line's start, "" for no call
  };
  // The rows run in order on one filter, and the load of "set.ini" depends on the save in the row
  // before it. The mixed case in "/CAM/Set" and "/HOST/Registry1" shows that case does not matter
  // in these names. An empty name still reaches the camera, with a null file name, and reports
  // E_FAIL.
  const Row rows[] = {
      {"the camera's set, saved", true, "/cam/set", S_OK, "tn_ParameterSet(1, 3, null, 0)"},
      {"the camera's set, loaded", false, "/CAM/Set", S_OK, "tn_ParameterSet(1, 1, null, 0)"},
      {"the library's file, saved", true, "", E_FAIL, "tn_ParameterSet(1, 4, null, 0)"},
      {"the library's file, loaded", false, "", E_FAIL, "tn_ParameterSet(1, 2, null, 0)"},
      {"a file, saved", true, file, S_OK, "tn_ParameterSet(1, 4, \"" + Utf8(directory.File(L"set.ini")) + "\", 0)"},
      {"a file, loaded", false, file, S_OK, "tn_ParameterSet(1, 2, \"" + Utf8(directory.File(L"set.ini")) + "\", 0)"},
      {"255 characters", true, longest, S_OK, "tn_ParameterSet(1, 4, \""},
      {"256 characters, saved", true, tooLong, E_INVALIDARG, ""},
      {"256 characters, loaded", false, tooLong, E_INVALIDARG, ""},
      {"the slot's settings", false, "/HOST/Registry1", S_OK, ""},
  };
  for (const Row& row : rows) {
    // Emptying the log for each row makes the count of one below belong to this row alone.
    simctl_ClearCallLog();
    const HRESULT hr = row.save ? capture->SaveParameters(row.name.c_str()) : capture->LoadParameters(row.name.c_str());
    EXPECT_EQ(hr, row.expected) << row.label;
    const auto calls = CallsOf("tn_ParameterSet");
    if (row.call.empty()) {
      EXPECT_TRUE(calls.empty()) << row.label;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << row.label;
    // Just the start of the logged line is compared, so the 255 character row can stop at the
    // opening quote and leave the path out.
    EXPECT_EQ(calls[0].compare(0, row.call.size(), row.call), 0) << row.label << ": " << calls[0];
  }
}

// A name in the process's code page reaches the file system as the same file its ANSI name
// names: not widened byte by byte.
TEST_F(ParameterSetsTest, ANameBeyondAsciiNamesTheFileItSays) {
  Create();
  const TempDirectory directory;
  const std::wstring wide = directory.File(L"r\u00e9glage.ini");
  const std::string ansi = Ansi(wide);
  // The single byte 0xE9 is e acute in code pages such as 1252. In UTF-8 the letter is 0xC3 0xA9,
  // so the test stops here instead of checking something else.
  ASSERT_NE(ansi.find('\xe9'), std::string::npos) << "the test needs a code page with e acute";
  ASSERT_EQ(capture->SaveParameters(ansi.c_str()), S_OK);
  // Looking the file up by its wide name does not depend on the ANSI conversion, so it shows which
  // file was really written.
  EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(capture->LoadParameters(ansi.c_str()), S_OK);
}

TEST_F(ParameterSetsTest, AFileSavedAndLoadedAgainBringsBackCameraAndFormat) {
  Create();
  ChooseFormat(640, 480, 24);
  const SimCameraState saved = testing_support::CameraState();
  const TempDirectory directory;
  const std::string file = Ansi(directory.File(L"640.ini"));
  ASSERT_EQ(capture->SaveParameters(file.c_str()), S_OK);

  ChooseFormat(320, 240, 32);
  // The camera must have left 640x480 before the load, or the checks below would pass without the
  // load doing anything.
  ASSERT_EQ(testing_support::CameraState().imageAoi.width, 320);
  ASSERT_EQ(capture->LoadParameters(file.c_str()), S_OK);
  const SimCameraState loaded = testing_support::CameraState();
  EXPECT_EQ(loaded.colorMode, saved.colorMode);
  EXPECT_EQ(loaded.imageAoi.width, 640);
  EXPECT_EQ(loaded.imageAoi.height, 480);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((PinFormat() == Format{640, 480, 24}), true) << "the pin's format follows the loaded set";
}

TEST_F(ParameterSetsTest, AMissingFileFailsAndChangesNothing) {
  Create();
  ChooseFormat(640, 480, 24);
  const TempDirectory directory;
  const std::string missing = Ansi(directory.File(L"missing.ini"));
  const SimCameraState before = testing_support::CameraState();
  EXPECT_EQ(capture->LoadParameters(missing.c_str()), E_FAIL);
  EXPECT_EQ((PinFormat() == Format{640, 480, 24}), true);
  const SimCameraState after = testing_support::CameraState();
  EXPECT_EQ(after.colorMode, before.colorMode);
  EXPECT_EQ(after.imageAoi.width, 640);
  EXPECT_EQ(after.imageAoi.height, 480);
  EXPECT_EQ(after.frameRate, before.frameRate);
}

TEST_F(ParameterSetsTest, ResetDefaultsGivesTheCameraItsDefaultsAndThePinTheirFormat) {
  Create();
  // The defaults are read from the untouched camera, before the format and gamma are changed, and
  // serve as the reference for the whole test.
  const SimCameraState defaults = testing_support::CameraState();
  ChooseFormat(640, 480, 24);
  ComPtr<IAMVideoProcAmp> procAmp;
  ASSERT_EQ(filter.As(&procAmp), S_OK);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Gamma, 180, VideoProcAmp_Flags_Manual), S_OK);
  // If the chosen format had the default colour mode, the comparison after the reset would prove
  // nothing about it.
  ASSERT_NE(testing_support::CameraState().colorMode, defaults.colorMode);

  simctl_ClearCallLog();
  ASSERT_EQ(capture->ResetDefaults(), S_OK);
  EXPECT_EQ(CallsOf("tn_ResetToDefault").size(), 1u);
  const SimCameraState reset = testing_support::CameraState();
  EXPECT_EQ(reset.colorMode, defaults.colorMode);
  EXPECT_EQ(reset.imageAoi.width, defaults.imageAoi.width);
  EXPECT_EQ(reset.imageAoi.height, defaults.imageAoi.height);
  EXPECT_EQ(reset.gamma, defaults.gamma);
  EXPECT_EQ(reset.autoWbAoi.width, defaults.autoWbAoi.width) << "no measurement area of before comes back";
  EXPECT_EQ(reset.autoBrightnessAoi.width, defaults.autoBrightnessAoi.width);
  const Format format = PinFormat();
  EXPECT_EQ(format.width, defaults.imageAoi.width);
  EXPECT_EQ(format.height, defaults.imageAoi.height);
}

TEST_F(ParameterSetsTest, AResetTheCameraRefusesIsReported) {
  Create();
  // The injected status makes the camera's reset call fail, and the HRESULT below shows that the
  // failure reaches the caller.
  simctl_InjectStatus("tn_ResetToDefault", 1, 1);
  EXPECT_EQ(capture->ResetDefaults(), E_UNEXPECTED);
}

}  // namespace
}  // namespace capture_interface_test
