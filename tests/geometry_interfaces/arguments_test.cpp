// Arguments the methods cannot take: a null pointer in each place (E_INVALIDARG; E_POINTER for the
// scaler's information record), sizes of zero, image format lists whose header does not fit the
// buffer. Each is refused before the camera is asked, and nothing is written.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/geometry_interfaces/interface_fixture.h"

namespace geometry_interfaces_test {
namespace {

// Calls the geometry interfaces with arguments they must refuse, and checks the HRESULT, an empty
// camera call log and, for null pointers, that the neighbouring outputs keep their sentinel. Each
// row pairs a label with a closure that makes one bad call, and both tests loop over such rows on
// a filter set up by Create. NullRows lists its rows by hand and then extends them from the shared
// support table, while GetList builds the list header for the size rows. The log is not cleared
// between rows, so the first row named in a run of failures is the one to look at.
struct Refusal {
  const char* name;
  // A std::function and not a plain function pointer, because some rows capture output pointers, a
  // member pointer or a local buffer.
  std::function<HRESULT(const Interfaces&)> call;
  // Rows that expect E_INVALIDARG leave this out. Among the rows here, the null scaler record is
  // the one that gives another value.
  HRESULT result = E_INVALIDARG;
};

// The outputs the calls below are given beside their null one, which must stay untouched.
struct Outputs {
  // In the range rows first is passed as the minimum when the maximum is null, and second as the
  // maximum when the minimum is null.
  Out<long> first, second;
  Out<TARN_AOI_RECT> record;
  Out<RECT> rect;
  bool Untouched() const { return first.Untouched() && second.Untouched() && record.Untouched() && rect.Untouched(); }
};

// The rows keep pointers into o, so the caller's Outputs must outlive the returned vector and must
// not be moved while the rows are in use.
std::vector<Refusal> NullRows(Outputs& o) {
  // The range rows capture a and b by value. Captured by reference they would dangle, since these
  // locals are gone once the rows are returned.
  long* a = &o.first.value;
  long* b = &o.second.value;
  std::vector<Refusal> rows = {
      {"AOI_IsArbitraryAOISupported", [](const Interfaces& g) { return g.aoi->AOI_IsArbitraryAOISupported(nullptr); }},
      {"AOI_GetImageAOI",
       [](const Interfaces& g) { return g.aoi->AOI_GetImageAOI(static_cast<TARN_AOI_RECT*>(nullptr)); }},
      {"AOI_GetImageAOIRect", [](const Interfaces& g) { return g.aoi->AOI_GetImageAOIRect(nullptr); }},
      {"AOI_SetImageAOI",
       [](const Interfaces& g) { return g.aoi->AOI_SetImageAOI(static_cast<TARN_AOI_RECT*>(nullptr)); }},
      {"AOI_SetImageAOIRect", [](const Interfaces& g) { return g.aoi->AOI_SetImageAOIRect(nullptr); }},
      {"AOI_GetAutoBrightnessAOI",
       [](const Interfaces& g) { return g.aoi->AOI_GetAutoBrightnessAOI(static_cast<TARN_AOI_RECT*>(nullptr)); }},
      {"AOI_GetAutoBrightnessAOIRect",
       [](const Interfaces& g) { return g.aoi->AOI_GetAutoBrightnessAOIRect(nullptr); }},
      {"AOI_SetAutoBrightnessAOI",
       [](const Interfaces& g) { return g.aoi->AOI_SetAutoBrightnessAOI(static_cast<TARN_AOI_RECT*>(nullptr)); }},
      {"AOI_SetAutoBrightnessAOIRect",
       [](const Interfaces& g) { return g.aoi->AOI_SetAutoBrightnessAOIRect(nullptr); }},
      {"AOI_GetAutoWBAOI",
       [](const Interfaces& g) { return g.aoi->AOI_GetAutoWBAOI(static_cast<TARN_AOI_RECT*>(nullptr)); }},
      {"AOI_GetAutoWBAOIRect", [](const Interfaces& g) { return g.aoi->AOI_GetAutoWBAOIRect(nullptr); }},
      {"AOI_SetAutoWBAOI",
       [](const Interfaces& g) { return g.aoi->AOI_SetAutoWBAOI(static_cast<TARN_AOI_RECT*>(nullptr)); }},
      {"AOI_SetAutoWBAOIRect", [](const Interfaces& g) { return g.aoi->AOI_SetAutoWBAOIRect(nullptr); }},
      {"AOI_GetIncPosX", [](const Interfaces& g) { return g.aoi->AOI_GetIncPosX(nullptr); }},
      {"AOI_GetIncPosY", [](const Interfaces& g) { return g.aoi->AOI_GetIncPosY(nullptr); }},
      {"AOI_GetIncSizeX", [](const Interfaces& g) { return g.aoi->AOI_GetIncSizeX(nullptr); }},
      {"AOI_GetIncSizeY", [](const Interfaces& g) { return g.aoi->AOI_GetIncSizeY(nullptr); }},
      {"AOI_GetMinMaxPosX minimum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxPosX(nullptr, b); }},
      {"AOI_GetMinMaxPosX maximum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxPosX(a, nullptr); }},
      {"AOI_GetMinMaxPosY minimum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxPosY(nullptr, b); }},
      {"AOI_GetMinMaxPosY maximum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxPosY(a, nullptr); }},
      {"AOI_GetMinMaxSizeX minimum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxSizeX(nullptr, b); }},
      {"AOI_GetMinMaxSizeX maximum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxSizeX(a, nullptr); }},
      {"AOI_GetMinMaxSizeY minimum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxSizeY(nullptr, b); }},
      {"AOI_GetMinMaxSizeY maximum", [=](const Interfaces& g) { return g.aoi->AOI_GetMinMaxSizeY(a, nullptr); }},
      {"AOI_Generic read", [](const Interfaces& g) { return g.aoi->AOI_Generic(TARN_AOI_GET_SIZE, nullptr, 8); }},
      {"AOI_Generic set", [](const Interfaces& g) { return g.aoi->AOI_Generic(TARN_AOI_SET_SIZE, nullptr, 8); }},
      {"Subsampling_GetMode", [](const Interfaces& g) { return g.resample->Subsampling_GetMode(nullptr); }},
      {"Subsampling_GetVerticalResolution",
       [](const Interfaces& g) { return g.resample->Subsampling_GetVerticalResolution(nullptr); }},
      {"Subsampling_GetHorizontalResolution",
       [](const Interfaces& g) { return g.resample->Subsampling_GetHorizontalResolution(nullptr); }},
      {"Binning_GetMode", [](const Interfaces& g) { return g.resample->Binning_GetMode(nullptr); }},
      {"Binning_GetVerticalResolution",
       [](const Interfaces& g) { return g.resample->Binning_GetVerticalResolution(nullptr); }},
      {"Binning_GetHorizontalResolution",
       [](const Interfaces& g) { return g.resample->Binning_GetHorizontalResolution(nullptr); }},
      {"Binning_GetImageWidth", [](const Interfaces& g) { return g.resample->Binning_GetImageWidth(nullptr); }},
      {"Binning_GetImageHeight", [](const Interfaces& g) { return g.resample->Binning_GetImageHeight(nullptr); }},
      {"GetSensorScalerInfo", [](const Interfaces& g) { return g.scaler->GetSensorScalerInfo(nullptr, 128); },
       E_POINTER},
      {"GetScalerImageWidth", [](const Interfaces& g) { return g.scaler->GetScalerImageWidth(nullptr); }},
      {"GetScalerImageHeight", [](const Interfaces& g) { return g.scaler->GetScalerImageHeight(nullptr); }},
      {"ImageFormat_GetList", [](const Interfaces& g) { return g.formats->ImageFormat_GetList(nullptr, 4096); }},
      {"ImageFormat_GetNumberOfEntries",
       [](const Interfaces& g) { return g.formats->ImageFormat_GetNumberOfEntries(nullptr); }},
      {"ImageFormat_GetArbitraryAOISupported",
       [](const Interfaces& g) { return g.formats->ImageFormat_GetArbitraryAOISupported(nullptr); }},
  };
  // Adds one null row for each query in the shared table, so a query added there is tested here as
  // well.
  for (const SupportRow& support : kSupportRows) {
    // The closure takes its own copy of the member pointer and needs nothing of the loop variable
    // when it runs later.
    const auto query = support.query;
    rows.push_back({support.name, [query](const Interfaces& g) { return (g.resample->*query)(nullptr); }});
  }
  return rows;
}

TEST_F(GeometryInterfaceTest, ANullPointerIsRefusedBeforeTheCameraIsAsked) {
  Create();
  Outputs outputs;
  // One Outputs serves the whole loop, so a row that writes to it also fails the check in the rows
  // after it.
  for (const Refusal& row : NullRows(outputs)) {
    EXPECT_EQ(row.call(Geometry()), row.result) << row.name;
    EXPECT_TRUE(testing_support::CallLog().empty()) << row.name;
    EXPECT_TRUE(outputs.Untouched()) << row.name;
  }
}

// The header of a list to be filled: its entry size and the entries its buffer holds.
HRESULT GetList(const Interfaces& g, UINT entrySize, UINT entryCount, UINT size) {
  // Room for the 24-byte header and 16 entries of 192 bytes, 3096 bytes in all. The size handed to
  // the method is the caller's claim and is independent of this.
  static BYTE buffer[24 + 192 * 16];
  // The buffer is static and would otherwise still hold what an earlier call left in it.
  std::memset(buffer, 0, sizeof(buffer));
  auto* list = reinterpret_cast<TARN_IMAGE_FORMAT_LIST*>(buffer);
  list->entrySize = entrySize;
  list->entryCount = entryCount;
  return g.formats->ImageFormat_GetList(list, size);
}

TEST_F(GeometryInterfaceTest, SizesTheMethodsCannotTakeAreRefusedBeforeTheCameraIsAsked) {
  Create();
  constexpr UINT kEntry = sizeof(TARN_IMAGE_FORMAT_INFO);
  BYTE info[128] = {};
  // Each list row breaks one rule and keeps the rest in order. A size of 23 is one byte short of
  // the header, with no entries to blame. Entries of 191 bytes come with a size that matches them,
  // 24 + 191 * 9 = 1743. Ten entries need 24 + 1920 = 1944 bytes but are given 1752. The array
  // stays local because one row captures info by reference.
  const Refusal rows[] = {
      {"SetImageSize without a width", [](const Interfaces& g) { return g.scaler->SetImageSize(0, 480); }},
      {"SetImageSize without a height", [](const Interfaces& g) { return g.scaler->SetImageSize(640, 0); }},
      {"SetImageSize with a negative width", [](const Interfaces& g) { return g.scaler->SetImageSize(-640, 480); }},
      {"GetSensorScalerInfo beyond 2 GiB",
       [&](const Interfaces& g) { return g.scaler->GetSensorScalerInfo(info, 0x80000000u); }},
      {"GetList smaller than its header", [](const Interfaces& g) { return GetList(g, kEntry, 0, 23); }},
      {"GetList of entries that are not 192 bytes",
       [](const Interfaces& g) { return GetList(g, 191, 9, 24 + 191 * 9); }},
      {"GetList naming one entry more than it holds",
       [](const Interfaces& g) { return GetList(g, kEntry, 10, 24 + kEntry * 9); }},
      // 192 times this count is 2^32 + 128: counted in 32 bits the entries would seem to fit.
      {"GetList whose entries wrap 32 bits", [](const Interfaces& g) { return GetList(g, kEntry, 0x01555556, 4096); }},
  };
  for (const Refusal& row : rows) {
    EXPECT_EQ(row.call(Geometry()), row.result) << row.name;
    EXPECT_TRUE(testing_support::CallLog().empty()) << row.name;
  }
  // The counterpart to the refusals: nine entries in exactly 24 + 192 * 9 = 1752 bytes are
  // accepted. It comes after the loop because this call does reach the camera and would leave a
  // line in the log.
  EXPECT_EQ(GetList(Geometry(), kEntry, 9, 24 + kEntry * 9), S_OK) << "a list that holds every format";
}

}  // namespace
}  // namespace geometry_interfaces_test
