// Which property pages the filter and its pin list, per camera: the catalogue's rules for every
// page, and the lists hosts get through ISpecifyPropertyPages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_catalogue.h"
#include "tests/support/capture_module.h"

namespace {

using testing_support::CaptureFilterTest;

// Copies the ids out of the array GetPages allocates, then frees it, since in COM the caller owns
// that memory. The check is an EXPECT because gtest's ASSERT macros return without a value and so
// cannot be used in a function that returns one.
std::vector<GUID> Listed(ISpecifyPropertyPages* pages) {
  // Zeroed so that a GetPages that fails without filling the list gives an empty vector: the range
  // is then null to null, and CoTaskMemFree accepts null.
  CAUUID list = {};
  EXPECT_EQ(pages->GetPages(&list), S_OK);
  std::vector<GUID> ids(list.pElems, list.pElems + list.cElems);
  CoTaskMemFree(list.pElems);
  return ids;
}

// Walks the catalogue from first to last and keeps the entries of this owner that PageIsOffered
// accepts. The result therefore has the catalogue's order, and moving an entry there changes the
// lists expected below.
std::vector<GUID> OfferedByRule(PageOwner owner, const PageOffer& offer) {
  std::vector<GUID> ids;
  for (const PageEntry& page : kPageCatalogue)
    if (page.owner == owner && PageIsOffered(page, offer)) ids.push_back(*page.clsid);
  return ids;
}

// Puts the class ids of the pages and of the slots, as text, into one set. A set drops duplicates,
// so an id used twice, whether by two pages or by a page and a slot, shows as a count that is too
// small.
TEST(PageCatalogue, FourteenPagesWithClassIdsOfTheirOwn) {
  std::set<std::string> ids;
  for (const PageEntry& page : kPageCatalogue) {
    // The text of a GUID is 38 characters with its braces, and the terminating null makes 39, so
    // 40 is enough.
    wchar_t text[40];
    ASSERT_GT(StringFromGUID2(*page.clsid, text, 40), 0);
    // Takes the 38 characters without the null. They are hex digits, hyphens and braces, so
    // narrowing each wchar_t to char loses nothing.
    ids.insert(std::string(text, text + 38));
  }
  for (const CLSID& slot : kSlotClassIds) {
    wchar_t text[40];
    StringFromGUID2(slot, text, 40);
    ids.insert(std::string(text, text + 38));
  }
  // 14 pages and 24 slots make 38 different ids; one shared id would leave 37. A page added to the
  // catalogue needs this sum changed, and the count of filter pages too if the filter owns it.
  EXPECT_EQ(ids.size(), 14u + 24u);
  int filterPages = 0;
  for (const PageEntry& page : kPageCatalogue) {
    // The comparison adds 1 for a page of the filter and 0 for any other.
    filterPages += page.owner == PageOwner::Filter;
    EXPECT_NE(page.create, nullptr) << "every page is built";
  }
  EXPECT_EQ(filterPages, 7);
}

// What a camera offers, and the exact lists the rules must give for it. No filter or camera is
// created for these cases.
struct RuleCase {
  const char* name;
  PageOffer offer;
  std::vector<GUID> filter;
  std::vector<GUID> pin;
};

class PageRules : public ::testing::TestWithParam<RuleCase> {};

// Vectors compare element by element, so a page in the wrong place fails just as a missing one
// does.
TEST_P(PageRules, GiveTheListsInOrder) {
  EXPECT_EQ(OfferedByRule(PageOwner::Filter, GetParam().offer), GetParam().filter);
  EXPECT_EQ(OfferedByRule(PageOwner::Pin, GetParam().offer), GetParam().pin);
}

// The values are passed on by position. All five are bool, so a swapped pair would still compile
// and quietly test another camera.
PageOffer Offer(bool trigger, bool awb, bool aoi, bool lens, bool scaler) { return {trigger, awb, aoi, lens, scaler}; }

// These must stay above the vectors built from them at namespace scope, because such objects are
// initialised in the order they are defined.
const GUID kParams = CLSID_TarnPageImageParameters, kProcessing = CLSID_TarnPageImageProcessing,
           kTrigger = CLSID_TarnPageTrigger, kWb = CLSID_TarnPageWhiteBalance, kDevice = CLSID_TarnPageDevice,
           kMisc = CLSID_TarnPageMisc, kIo = CLSID_TarnPageInputOutput, kColor = CLSID_TarnPageColorFormat,
           kFormat = CLSID_TarnPageImageFormat, kTiming = CLSID_TarnPageTiming, kSize = CLSID_TarnPageImageSize,
           kLens = CLSID_TarnPageLens, kResampling = CLSID_TarnPageResampling, kScaler = CLSID_TarnPageScaler;

// The third flag swaps pages as well as adding them: with it the pin gets kColor, kSize and
// kResampling, without it kFormat. That is why "Everything" lists six pin pages and has no
// kFormat.
INSTANTIATE_TEST_SUITE_P(Cameras, PageRules,
                         ::testing::Values(RuleCase{"Everything",
                                                    Offer(true, true, true, true, true),
                                                    {kParams, kProcessing, kTrigger, kWb, kDevice, kMisc, kIo},
                                                    {kColor, kTiming, kSize, kLens, kResampling, kScaler}},
                                           RuleCase{"Nothing",
                                                    Offer(false, false, false, false, false),
                                                    {kParams, kProcessing, kDevice, kMisc, kIo},
                                                    {kFormat, kTiming}},
                                           RuleCase{"FixedFormatsWithScalerAndLens",
                                                    Offer(false, true, false, true, true),
                                                    {kParams, kProcessing, kWb, kDevice, kMisc, kIo},
                                                    {kFormat, kTiming, kLens, kScaler}},
                                           RuleCase{"TriggerAndAnyAoi",
                                                    Offer(true, false, true, false, false),
                                                    {kParams, kProcessing, kTrigger, kDevice, kMisc, kIo},
                                                    {kColor, kTiming, kSize, kResampling}}),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The lists through the filter and the pin of slot 1, per simulated camera.
struct ListCase {
  const char* name;
  // Simulator settings as text. A key left out keeps the simulator's default, and the expected
  // lists count on that.
  const char* scenario;
  std::vector<GUID> pin;
  // Rows that end after the pin list get this full filter list; only a camera that lacks a filter
  // page names another.
  std::vector<GUID> filter = {kParams, kProcessing, kTrigger, kWb, kDevice, kMisc, kIo};
};
const std::vector<GUID> kFilterWithoutWb = {kParams, kProcessing, kTrigger, kDevice, kMisc, kIo};
const std::vector<GUID> kFilterWithoutTrigger = {kParams, kProcessing, kWb, kDevice, kMisc, kIo};

// WithParamInterface adds just the parameter, as CaptureFilterTest already brings gtest's Test
// base; TestWithParam would bring a second one.
class PageLists : public CaptureFilterTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PageLists, NameTheBuiltPagesTheCameraGets) {
  // Loaded before the slot's filter is created, so that the filter meets the camera this row
  // describes.
  LoadScenario(GetParam().scenario);
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ComPtr<ISpecifyPropertyPages> filterPages;
  ASSERT_EQ(filter.As(&filterPages), S_OK);
  ComPtr<IEnumPins> pins;
  ComPtr<IPin> pin;
  ASSERT_EQ(filter->EnumPins(&pins), S_OK);
  // The null count is allowed because one pin is asked for; S_OK then means that pin was
  // delivered.
  ASSERT_EQ(pins->Next(1, &pin, nullptr), S_OK);
  ComPtr<ISpecifyPropertyPages> pinPages;
  ASSERT_EQ(pin.As(&pinPages), S_OK);

  EXPECT_EQ(Listed(pinPages.Get()), GetParam().pin);
  // Every page is built, so the lists are the whole lists.
  EXPECT_EQ(Listed(filterPages.Get()), GetParam().filter);
  // A null list must be refused with E_POINTER, by the filter and by the pin alike.
  EXPECT_EQ(filterPages->GetPages(nullptr), E_POINTER);
  EXPECT_EQ(pinPages->GetPages(nullptr), E_POINTER);
}

// Several rows rest on defaults: "StabilisationOnly" switches focus off and never mentions
// stabilization, yet expects kLens, while "NoLens" has to switch off both. A changed default in
// the simulator can therefore break rows that do not name its key.
INSTANTIATE_TEST_SUITE_P(
    Cameras, PageLists,
    ::testing::Values(
        ListCase{
            "ColourAnyAoi", "[camera]\ncamera_id = 1\ncolor = color\n", {kColor, kTiming, kSize, kLens, kResampling}},
        ListCase{"MonoAnyAoi",
                 "[camera]\ncamera_id = 1\ncolor = mono\n",
                 {kColor, kTiming, kSize, kLens, kResampling},
                 kFilterWithoutWb},
        // The white balance page for either white balance.
        ListCase{"MonoWithLibraryWhiteBalance",
                 "[camera]\ncamera_id = 1\ncolor = mono\nautomatics = white_balance\n",
                 {kColor, kTiming, kSize, kLens, kResampling}},
        ListCase{"ColourWithSensorWhiteBalanceOnly",
                 "[camera]\ncamera_id = 1\nautomatics = shutter,gain,sensor_white_balance\n",
                 {kColor, kTiming, kSize, kLens, kResampling}},
        ListCase{"ColourWithoutWhiteBalance",
                 "[camera]\ncamera_id = 1\nautomatics = shutter,gain\n",
                 {kColor, kTiming, kSize, kLens, kResampling},
                 kFilterWithoutWb},
        ListCase{"FixedFormats", "[camera]\ncamera_id = 1\narbitrary_aoi = no\n", {kFormat, kTiming, kLens}},
        ListCase{"Scaler",
                 "[camera]\ncamera_id = 1\nsensor_scaler = 1:4:0.5\n",
                 {kColor, kTiming, kSize, kLens, kResampling, kScaler}},
        ListCase{"FixedFormatsAndScaler",
                 "[camera]\ncamera_id = 1\narbitrary_aoi = no\nsensor_scaler = 1:2:0.25\n",
                 {kFormat, kTiming, kLens, kScaler}},
        // The lens page for focus or stabilisation, and not without either.
        ListCase{"NoLens",
                 "[camera]\ncamera_id = 1\nfocus = none\nstabilization = no\n",
                 {kColor, kTiming, kSize, kResampling}},
        ListCase{"FocusOnly",
                 "[camera]\ncamera_id = 1\nfocus = 2\nstabilization = no\n",
                 {kColor, kTiming, kSize, kLens, kResampling}},
        ListCase{"StabilisationOnly",
                 "[camera]\ncamera_id = 1\nfocus = none\n",
                 {kColor, kTiming, kSize, kLens, kResampling}},
        // The trigger page for a falling edge or the software trigger, and not for a rising edge alone.
        ListCase{"NoTrigger",
                 "[camera]\ncamera_id = 1\ntrigger_modes = 0\n",
                 {kColor, kTiming, kSize, kLens, kResampling},
                 kFilterWithoutTrigger},
        ListCase{"SoftwareTriggerOnly",
                 "[camera]\ncamera_id = 1\ntrigger_modes = 0x1008\n",
                 {kColor, kTiming, kSize, kLens, kResampling}},
        ListCase{"FallingEdgeOnly",
                 "[camera]\ncamera_id = 1\ntrigger_modes = 0x1001\n",
                 {kColor, kTiming, kSize, kLens, kResampling}},
        ListCase{"RisingEdgeOnly",
                 "[camera]\ncamera_id = 1\ntrigger_modes = 0x1002\n",
                 {kColor, kTiming, kSize, kLens, kResampling},
                 kFilterWithoutTrigger}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
