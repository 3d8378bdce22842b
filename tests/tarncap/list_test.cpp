// `tarncap list` shows the registered Tarn devices in slot order, with the camera each one opened
// and the formats of its pin with their caps, and other video input devices after them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <vector>

#include "dshow/media_type.h"
#include "tests/support/capture_module.h"
#include "tests/support/scoped_environment.h"
#include "tests/tarncap/tarncap_fixture.h"

namespace tarncap_test {
namespace {

TEST_F(TarncapTest, ListShowsEachRegisteredCameraWithItsFormats) {
  ToolRun run = RunTarncap("list");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("2 video input device(s)"), std::string::npos) << run.output;
  const struct {
    const char* name;
    const char* slot;
    const char* firstFormat;
  } kDevices[] = {{"Tarn Capture Device 1", "slot 1", "RGB32 1280x1024 25.00 fps (32 bit)"},
                  {"Tarn Capture Device 2", "slot 2", "RGB8 1280x1024 25.00 fps (8 bit)"}};
  for (const auto& device : kDevices) {
    const std::string block = DeviceBlock(run.output, device.name);
    ASSERT_FALSE(block.empty()) << device.name << "\n" << run.output;
    EXPECT_NE(block.find("device path: "), std::string::npos) << block;
    EXPECT_NE(block.find(std::string("Tarn capture device ") + device.slot), std::string::npos) << block;
    EXPECT_NE(block.find("camera opened"), std::string::npos) << block;
    // The space before the 1 keeps 11 or 21 from matching; the two spaces after it separate a
    // format's number from its text.
    EXPECT_NE(block.find(std::string(" 1  ") + device.firstFormat), std::string::npos) << block;
  }
}

// The slot's settings keep the geometry `set` left, and the next process's filter starts with it.
// The current format is the last line of a device's block, which ends before the line feed.
TEST_F(TarncapTest, ListShowsThePinsCurrentFormatAsTheGeometryLeftIt) {
  ToolRun before = RunTarncap("list");
  ASSERT_EQ(before.exitCode, 0) << before.output;
  EXPECT_NE(DeviceBlock(before.output, "Tarn Capture Device 1")
                .find("\n    current format: RGB32 1280x1024 25.00 fps (32 bit)\r"),
            std::string::npos)
      << before.output;
  // The settings are made in the order given: the area becomes 640x480, then binning by 2 halves
  // both sides, so 320x240 is expected below.
  ToolRun set = RunTarncap("set -d 1 aoi=64,32,640,480 binning=2");
  ASSERT_EQ(set.exitCode, 0) << set.output;
  ToolRun after = RunTarncap("list");
  ASSERT_EQ(after.exitCode, 0) << after.output;
  EXPECT_NE(DeviceBlock(after.output, "Tarn Capture Device 1")
                .find("\n    current format: RGB32 320x240 25.00 fps (32 bit)\r"),
            std::string::npos)
      << after.output;
}

TEST_F(TarncapTest, ListSaysWhenACameraCannotBeOpened) {
  // The slot of camera 2 stays registered, but its camera is gone for the tool's process.
  const std::wstring scenario = WriteArtefact(L"one_camera.txt", testing_support::Scenario({{1, 1, "4102000001"}}));
  ToolRun run;
  {
    testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
    run = RunTarncap("list");
  }
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(DeviceBlock(run.output, "Tarn Capture Device 1").find("camera opened"), std::string::npos) << run.output;
  EXPECT_NE(DeviceBlock(run.output, "Tarn Capture Device 2").find("camera not opened: 0x"), std::string::npos)
      << run.output;
}

struct VendorCase {
  const char* name;
  const char* vendorKey;  // the camera's vendor text in the scenario
  const char* line;       // the line `list` shows for it; null: none
};

// Told pins the whole line, so extra text on it would fail. Empty gives the key without a value,
// and then the line must be left out altogether.
const VendorCase kVendorCases[] = {
    {"Told", "vendor = Tarnwright Optics", "\n    vendor: Tarnwright Optics\r\n"},
    {"Empty", "vendor =", nullptr},
};

class TarncapVendor : public TarncapTest, public ::testing::WithParamInterface<VendorCase> {};

TEST_P(TarncapVendor, ListShowsTheVendorTheFilterTells) {
  const std::wstring scenario =
      WriteArtefact(L"vendor.txt", std::string("version = 4.0.0\n[camera]\ncamera_id = 1\n") + GetParam().vendorKey +
                                       "\n[camera]\ncamera_id = 2\ncolor = mono\n");
  ToolRun run;
  {
    testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
    run = RunTarncap("list");
  }
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string block = DeviceBlock(run.output, "Tarn Capture Device 1");
  // Needed for the Empty case: a camera that failed to open could show no vendor line either, and
  // the absence below would then prove nothing.
  EXPECT_NE(block.find("camera opened"), std::string::npos) << block;
  if (GetParam().line != nullptr) {
    EXPECT_NE(block.find(GetParam().line), std::string::npos) << block;
  } else {
    EXPECT_EQ(block.find("vendor:"), std::string::npos) << block;
  }
  // The other camera keeps the simulator's vendor.
  EXPECT_NE(DeviceBlock(run.output, "Tarn Capture Device 2").find("\n    vendor: Norvik Imaging\r\n"),
            std::string::npos)
      << run.output;
}

INSTANTIATE_TEST_SUITE_P(Vendors, TarncapVendor, ::testing::ValuesIn(kVendorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A video input device of another maker, registered in the category for the test's length.
class OtherVideoDevice {
 public:
  // A constructor cannot use ASSERT_*, which returns from the function, so a failure is only
  // recorded and m_mapper, left null, guards the calls that follow.
  OtherVideoDevice(const CLSID& clsid, const wchar_t* name) : m_clsid(clsid), m_name(name) {
    EXPECT_EQ(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_mapper)), S_OK);
    REGFILTER2 filter = {};
    filter.dwVersion = 1;
    // With no server behind the CLSID, the filter must not be picked when a graph is built
    // automatically; this merit keeps it out of that choice.
    filter.dwMerit = MERIT_DO_NOT_USE;
    if (m_mapper) {
      // The name serves as the friendly name and as the instance name; the destructor has to give
      // the same instance, category and CLSID to remove the entry.
      EXPECT_EQ(m_mapper->RegisterFilter(m_clsid, m_name, nullptr, &CLSID_VideoInputDeviceCategory, m_name, &filter),
                S_OK);
    }
  }
  // Runs also when an ASSERT_* leaves the test early, so the entry does not stay in the category
  // for later tests.
  ~OtherVideoDevice() {
    if (m_mapper) m_mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, m_name, m_clsid);
  }

 private:
  CLSID m_clsid;
  // Not copied: the text must outlive the object, as the string literals passed in this file do.
  const wchar_t* m_name;
  ComPtr<IFilterMapper2> m_mapper;
};

// {69438E47-C8BE-4147-BD17-ECCE11647F96}, {1AE5BC03-C75C-4494-9D7E-E6690DB25548}: no server behind
// them; `list` creates the filters of Tarn devices only.
const CLSID kOtherDeviceA = {0x69438e47, 0xc8be, 0x4147, {0xbd, 0x17, 0xec, 0xce, 0x11, 0x64, 0x7f, 0x96}};
const CLSID kOtherDeviceB = {0x1ae5bc03, 0xc75c, 0x4494, {0x9d, 0x7e, 0xe6, 0x69, 0x0d, 0xb2, 0x55, 0x48}};

// The device headings of `list`, "<number>  <name>", in the order printed.
std::vector<std::string> ListedDevices(const std::string& output) {
  std::vector<std::string> headings;
  // A heading starts its line with the number, while the formats in a block are indented and so do
  // not match. The second group leaves out the line feed in front.
  const std::regex heading("(^|\\n)([0-9]+  [^\\r\\n]+)");
  for (std::sregex_iterator it(output.begin(), output.end(), heading), end; it != end; ++it)
    headings.push_back((*it)[2]);
  return headings;
}

TEST_F(TarncapTest, ListNumbersTheTarnDevicesBySlotAndTheOthersAfterThem) {
  OtherVideoDevice first(kOtherDeviceA, L"Other Camera A");
  OtherVideoDevice second(kOtherDeviceB, L"Other Camera B");
  std::vector<std::string> others;
  // Slot 0 marks an entry that is not a Tarn device. The order is read from the category, not
  // assumed from the registrations above, and `list` has to number them in it.
  for (const auto& entry : testing_support::CategoryEntries())
    if (entry.slot == 0) others.push_back(Narrow(entry.friendlyName));
  // Guards others[0] and others[1] below; it also stops the test on a machine that has a further
  // video input device registered.
  ASSERT_EQ(others.size(), 2u);

  ToolRun run = RunTarncap("list");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> expected = {"1  Tarn Capture Device 1", "2  Tarn Capture Device 2", "3  " + others[0],
                                             "4  " + others[1]};
  EXPECT_EQ(ListedDevices(run.output), expected) << run.output;
}

// The numbers of a caps text: "size WxH[..WxH step XxY], R..R fps".
struct ListedCaps {
  bool range = false;  // with steps; else a fixed size
  long minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0, stepX = 0, stepY = 0;
  double lowestRate = 0, highestRate = 0;
};

// Returns false and leaves caps as it was when the text does not match, as with the single rate of
// "size 640x480, 30.00 fps". For "size 32x4..1280x1024 step 8x2, 1.00..25.00 fps" groups 1 and 2
// hold 32 and 4, groups 4 to 7 hold 1280, 1024, 8 and 2, and groups 8 and 9 the rates.
bool ParseCaps(const std::string& line, ListedCaps* caps) {
  const std::regex text(
      "size ([0-9]+)x([0-9]+)(\\.\\.([0-9]+)x([0-9]+) step ([0-9]+)x([0-9]+))?, ([0-9.]+)\\.\\.([0-9.]+) fps");
  std::smatch match;
  if (!std::regex_search(line, match, text)) return false;
  auto number = [&match](int group) { return std::strtol(match[group].str().c_str(), nullptr, 10); };
  caps->minWidth = number(1);
  caps->minHeight = number(2);
  // Group 3 is the optional part with the maximum and the steps. Without it groups 4 to 7 are
  // empty, so the minimum also serves as the maximum.
  caps->range = match[3].matched;
  caps->maxWidth = caps->range ? number(4) : caps->minWidth;
  caps->maxHeight = caps->range ? number(5) : caps->minHeight;
  caps->stepX = caps->range ? number(6) : 0;
  caps->stepY = caps->range ? number(7) : 0;
  caps->lowestRate = std::strtod(match[8].str().c_str(), nullptr);
  caps->highestRate = std::strtod(match[9].str().c_str(), nullptr);
  return true;
}

class TarncapCapsTest : public TarncapTest {
 protected:
  // The fixture's members are destroyed only after TearDown, so they are released here, the pin's
  // interfaces first, to let go of the filter before the base class cleans up.
  void TearDown() override {
    config.Reset();
    pin.Reset();
    filter.Reset();
    TarncapTest::TearDown();
  }
  ComPtr<IBaseFilter> filter;
  ComPtr<IPin> pin;
  ComPtr<IAMStreamConfig> config;
};

TEST_F(TarncapCapsTest, ListShowsTheCapsOfEveryFormat) {
  // The same camera in the test's own simulator tells what the tool's pin answers.
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ComPtr<IEnumPins> pins;
  ASSERT_EQ(filter->EnumPins(&pins), S_OK);
  ASSERT_EQ(pins->Next(1, &pin, nullptr), S_OK);
  ASSERT_EQ(pin.As(&config), S_OK);
  int count = 0, size = 0;
  ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
  // Without a format the loop below would check nothing and the test would pass.
  ASSERT_GT(count, 0);

  ToolRun run = RunTarncap("list");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string block = DeviceBlock(run.output, "Tarn Capture Device 1");
  EXPECT_NE(block.find("formats (IAMStreamConfig): " + std::to_string(count)), std::string::npos) << block;
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    VIDEO_STREAM_CONFIG_CAPS caps = {};
    ASSERT_EQ(config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps)), S_OK);
    // The header is copied because DeleteMediaType frees the format block it lies in.
    const BITMAPINFOHEADER header = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader;
    DeleteMediaType(type);
    std::smatch match;
    const std::string number = std::to_string(i + 1);
    // GetStreamCaps counts from 0 and `list` from 1. Only spaces may stand between the line feed
    // and the number, so 1 is not found in 11.
    ASSERT_TRUE(std::regex_search(block, match, std::regex("\\n +" + number + "  ([^\\r\\n]*)"))) << number << block;
    const std::string line = match[1];
    // biHeight is negative for a top-down image, hence labs. The spaces on both sides rule out the
    // sizes in the caps text, which have a comma or dots next to them.
    EXPECT_NE(line.find(" " + std::to_string(header.biWidth) + "x" + std::to_string(std::labs(header.biHeight)) + " "),
              std::string::npos)
        << line;
    ListedCaps listed;
    ASSERT_TRUE(ParseCaps(line, &listed)) << line;
    EXPECT_EQ(listed.minWidth, caps.MinOutputSize.cx) << line;
    EXPECT_EQ(listed.minHeight, caps.MinOutputSize.cy) << line;
    EXPECT_EQ(listed.maxWidth, caps.MaxOutputSize.cx) << line;
    EXPECT_EQ(listed.maxHeight, caps.MaxOutputSize.cy) << line;
    if (listed.range) {
      EXPECT_EQ(listed.stepX, caps.OutputGranularityX) << line;
      EXPECT_EQ(listed.stepY, caps.OutputGranularityY) << line;
    }
    // Intervals are in units of 100 ns, so the rate is 1e7 / interval: 400000 gives 25.00 fps, and
    // the longest interval gives the lowest rate. The tolerance of 0.005 is what rounding to two
    // decimals can take away.
    EXPECT_NEAR(listed.lowestRate, 1e7 / static_cast<double>(caps.MaxFrameInterval), 0.005) << line;
    EXPECT_NEAR(listed.highestRate, 1e7 / static_cast<double>(caps.MinFrameInterval), 0.005) << line;
  }
}

}  // namespace
}  // namespace tarncap_test
