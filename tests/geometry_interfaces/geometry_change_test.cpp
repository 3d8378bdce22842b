// What a geometry change does beyond the camera while the filter is stopped: the pin's format
// follows a new size and only a new size, a format the pin cannot take is the method's failure
// with the camera keeping its new geometry, and the cases where the camera cannot answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/geometry_interfaces/interface_fixture.h"

namespace geometry_interfaces_test {
namespace {

// Setting the pin's format configures the camera anew from it (colour mode, frame rate, the
// stored measurement areas): a change of the position alone leaves all of that alone.
TEST_F(GeometryInterfaceTest, AChangeThatKeepsTheSizeLeavesThePinsFormatAlone) {
  Create();
  ASSERT_NO_FATAL_FAILURE(Prepare());
  TARN_AOI_RECT moved = {128, 64, 640, 480};
  ASSERT_EQ(aoi->AOI_SetImageAOI(&moved), S_OK);
  const std::vector<std::string> changes = testing_support::ConfigurationCalls();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].compare(0, 12, "tn_AOI(1, 1,"), 0) << changes[0];
  EXPECT_EQ(GeometryState(filter.Get()), "aoi 128,64,640,480 format 640x480");

  TARN_AOI_PAIR position = {0, 0};
  ASSERT_EQ(aoi->AOI_Generic(TARN_AOI_SET_POSITION, &position, sizeof(position)), S_OK);
  EXPECT_EQ(GeometryState(filter.Get()), "aoi 0,0,640,480 format 640x480");
  EXPECT_EQ(testing_support::ConfigurationCalls().size(), 2u);
}

TEST_F(GeometryInterfaceTest, AFormatThePinCannotSetIsTheFailureAndTheCameraKeepsTheNewSize) {
  Create();
  ASSERT_NO_FATAL_FAILURE(Prepare());
  ASSERT_EQ(simctl_InjectStatusOnSet("tn_SetColorMode", 0, 1, 125), 0);
  TARN_AOI_RECT smaller = {32, 16, 320, 240};
  EXPECT_EQ(aoi->AOI_SetImageAOI(&smaller), VFW_E_INVALIDMEDIATYPE);
  EXPECT_EQ(GeometryState(filter.Get()), "aoi 32,16,320,240 format 640x480");

  // The next change of the size brings the pin's format in line again.
  EXPECT_EQ(scaler->SetImageSize(160, 120), S_OK);
  EXPECT_EQ(GeometryState(filter.Get()), "aoi 32,16,160,120 format 160x120");
}

TEST_F(GeometryInterfaceTest, ACameraWithoutSensorScalerSaysSoAndKeepsItsSize) {
  Create();
  ASSERT_NO_FATAL_FAILURE(Prepare());
  EXPECT_EQ(scaler->SetSensorScaler(1, 2.0), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
  EXPECT_EQ(GeometryState(filter.Get()), "aoi 64,32,640,480 format 640x480");
}

// A mask the camera cannot report counts as no resampling; only without either the factor is
// unknown.
TEST_F(GeometryInterfaceTest, TheResamplingFactorIsUnknownOnlyWhenNeitherModeCanBeRead) {
  Create();
  Out<long> factor;
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetSubSampling", 0x8000, 0, 1, -1), 0);
  EXPECT_EQ(resample->Binning_GetVerticalResolution(&factor.value), S_OK);
  EXPECT_EQ(factor.Text(), "1");
  for (const char* entry : {"tn_SetSubSampling", "tn_SetBinning"})
    ASSERT_EQ(simctl_InjectStatusWhere(entry, 0x8000, 0, 1, -1), 0);
  Out<long> unknown;
  EXPECT_EQ(resample->Subsampling_GetHorizontalResolution(&unknown.value), E_FAIL);
  EXPECT_EQ(unknown.Text(), "untouched");
}

// The generic AOI commands need the library's current AOI command set.
TEST_F(GeometryInterfaceTest, AnOldLibraryHasNoGenericAoiCommands) {
  LoadScenario("version = 3.70.0\n[camera]\ncamera_id = 1\n");
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&aoi), S_OK);
  simctl_ClearCallLog();
  TARN_AOI_PAIR size = {};
  EXPECT_EQ(aoi->AOI_Generic(TARN_AOI_GET_SIZE, &size, sizeof(size)), E_FAIL);
  EXPECT_TRUE(testing_support::CallsOf("tn_AOI").empty());
  RECT rect = {};
  EXPECT_EQ(aoi->AOI_GetImageAOIRect(&rect), S_OK) << "the RECT forms fall back to the older commands";
  EXPECT_EQ(Str(rect), "0,0,1279,1023") << "right and bottom on the last pixel";
}

}  // namespace
}  // namespace geometry_interfaces_test
