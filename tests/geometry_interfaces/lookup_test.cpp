// The four geometry interfaces as an application finds them: from the filter and from its pin,
// all with the filter's identity, and every slot in order from C.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/geometry_interfaces/geometry_from_c.h"
#include "tests/geometry_interfaces/interface_fixture.h"
#include "tools/graphkit/graph_helpers.h"

namespace geometry_interfaces_test {
namespace {

// The first test asks filter and pin for the interfaces in this table and compares what comes back
// by COM identity. The second sets up a simulated camera with known abilities, lets a C function
// call through the interface tables, and then checks the record it filled. Return codes show that
// a slot answered, while the distinct values, the camera's call log and its final state show which
// method answered. The expected numbers depend on the order of the calls in that pass, since later
// sets change what earlier ones left.
const IID* const kGeometryIids[] = {&IID_ITarnAOI, &IID_ITarnResample, &IID_ITarnScaler, &IID_ITarnImageFormat};

TEST_F(GeometryInterfaceTest, FilterAndPinHandOutEachInterfaceWithTheFiltersIdentity) {
  Create();
  ComPtr<IUnknown> identity;
  // COM requires an object to return the same pointer whenever it is asked for IUnknown, so this
  // pointer stands for the filter in the comparisons below.
  ASSERT_EQ(filter.As(&identity), S_OK);
  ComPtr<IPin> pin;
  ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  for (const IID* iid : kGeometryIids) {
    // The casts give both entries one type, which the braced list needs; the query then goes
    // through the filter's or the pin's own QueryInterface.
    for (IUnknown* from : {static_cast<IUnknown*>(filter.Get()), static_cast<IUnknown*>(pin.Get())}) {
      ComPtr<IUnknown> found, back;
      ASSERT_EQ(from->QueryInterface(*iid, reinterpret_cast<void**>(found.GetAddressOf())), S_OK);
      ASSERT_EQ(found.As(&back), S_OK);
      EXPECT_EQ(back.Get(), identity.Get()) << "an interface of the filter, whoever handed it out";
    }
  }
  // Comparing the table's pointers skips an entry against itself; two interfaces that shared an
  // IID by mistake would fail here.
  for (const IID* a : kGeometryIids)
    for (const IID* b : kGeometryIids)
      if (a != b) EXPECT_FALSE(IsEqualIID(*a, *b));
  ComPtr<ITarnCaptureEx> notFromThePin;
  EXPECT_EQ(pin.As(&notFromThePin), E_NOINTERFACE) << "the pin hands out only the filter's camera interfaces";
}

// Each slot reached from C does what that slot's method does: the values differ from slot to slot
// (a record and a RECT, horizontal and vertical, width and height, supported and not), and the
// sets reached the camera.
TEST_F(GeometryInterfaceTest, ACallerInCReachesEverySlotInOrder) {
  // The mode masks leave gaps on purpose: 0x1555 has bits 0, 2, 4, 6, 8, 10 and 12 set, so
  // supported and unsupported modes alternate and two swapped slots give a wrong answer.
  Create(
      "subsampling_modes = 0x1555\nbinning_modes = 0x115\nsubsampling_type = 1\nsensor_scaler = 1:2:0.5\n"
      "frame_rate = 25");
  GeometryPassFromC pass;
  GeometryFromC(filter.Get(), &pass);
  // Without the interfaces the results below would mean nothing, so this one ends the test.
  ASSERT_EQ(pass.lookup, S_OK);
  // Slots 0 to 2 belong to IUnknown, so an interface's own methods begin at 3; 3 to 24 makes 22
  // methods here.
  for (int slot = 3; slot <= 24; ++slot) EXPECT_EQ(pass.aoi[slot], S_OK) << "ITarnAOI slot " << slot;
  for (int slot = 3; slot <= 6; ++slot) EXPECT_EQ(pass.imageFormat[slot], S_OK) << "ITarnImageFormat slot " << slot;
  for (int slot = 3; slot <= 7; ++slot) EXPECT_EQ(pass.scaler[slot], S_OK) << "ITarnScaler slot " << slot;
  for (int slot = 3; slot <= 36; ++slot) EXPECT_EQ(pass.resample[slot], S_OK) << "ITarnResample slot " << slot;

  EXPECT_EQ(pass.arbitraryAoi, true);
  EXPECT_EQ(Str(pass.imageAoi), "8,4,640,480");
  // The RECT form gives edges: 8 + 640 = 648 and 4 + 480 = 484. The other two pairs below follow
  // the same rule.
  EXPECT_EQ(Str(pass.imageRect), "8,4,648,484");
  EXPECT_EQ(Str(pass.brightnessAoi), "100,50,200,100");
  EXPECT_EQ(Str(pass.brightnessRect), "100,50,300,150");
  EXPECT_EQ(Str(pass.wbAoi), "120,60,100,50");
  EXPECT_EQ(Str(pass.wbRect), "120,60,220,110");
  EXPECT_EQ(pass.posIncX, 4);
  EXPECT_EQ(pass.posIncY, 2);
  EXPECT_EQ(pass.sizeIncX, 8);
  EXPECT_EQ(pass.sizeIncY, 2);
  EXPECT_EQ(pass.posX[0], 0);
  // The largest offset is what the image leaves of the sensor: 1280 - 640 = 640 across and 1024 -
  // 480 = 544 down.
  EXPECT_EQ(pass.posX[1], 1280 - 640);
  EXPECT_EQ(pass.posY[1], 1024 - 480);
  EXPECT_EQ(pass.sizeX[0], 32);
  EXPECT_EQ(pass.sizeX[1], 1280);
  EXPECT_EQ(pass.sizeY[0], 4);
  EXPECT_EQ(pass.sizeY[1], 1024);
  EXPECT_EQ(pass.genericSize.x, 640);
  EXPECT_EQ(pass.genericSize.y, 480);
  EXPECT_EQ(CallsStartingWith("tn_AOI(1, 1,"), 2) << "both image AOI sets";

  // Read again through the C++ interface, so the count obtained from C is compared with a live
  // value and not a fixed one.
  UINT count = 0;
  ASSERT_EQ(formats->ImageFormat_GetNumberOfEntries(&count), S_OK);
  EXPECT_EQ(pass.formatCount, count);
  EXPECT_GT(count, 1u);
  EXPECT_EQ(pass.firstFormat.formatId, 1) << "the full sensor comes first";
  EXPECT_EQ(pass.firstFormat.width, 1280u);
  EXPECT_EQ(pass.arbitraryAoiValue, 1u);
  EXPECT_EQ(CallsStartingWith("tn_ImageFormat(1, 3,"), 1);

  // Format 14 (320 x 240), then the scaler halves it; the image size is set last.
  EXPECT_EQ(pass.scalerWidth, 160);
  EXPECT_EQ(pass.scalerHeight, 120);
  INT steps = 0;
  // The info arrives as raw bytes; copying avoids reading an INT through a pointer that may not be
  // aligned. The value is (2.0 - 1.0) / 0.5 = 2.
  std::memcpy(&steps, pass.scalerInfo + 4, sizeof(steps));
  EXPECT_EQ(steps, 2) << "factors 1.0 to 2.0 in steps of 0.5";
  EXPECT_EQ(CallsStartingWith("tn_SetSensorScaler(1, 1, 2)"), 1);
  EXPECT_EQ(CallsStartingWith("tn_AOI(1, 5,"), 1);

  EXPECT_EQ(pass.subsamplingMode, 0x10);
  EXPECT_EQ(pass.subsamplingVertical, 3);
  EXPECT_EQ(pass.subsamplingHorizontal, 1);
  // Even indexes expect true and odd ones false, so a slot off by one fails at once.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(pass.subsamplingSupported[i], i % 2 == 0) << "slot " << 7 + i;
  EXPECT_EQ(pass.subsamplingType, true);
  EXPECT_EQ(pass.binningMode, 0x4);
  EXPECT_EQ(pass.binningVertical, 3) << "the factor of both together, tested from 2 up";
  EXPECT_EQ(pass.binningHorizontal, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pass.binningSupported[i], i % 2 == 0) << "slot " << 28 + i;
  EXPECT_EQ(pass.binningType, false);
  // The modes and sizes reported to C are compared with what the camera holds at the end, which a
  // getter answering from a stale value would not match.
  const SimCameraState state = testing_support::CameraState();
  EXPECT_EQ(state.subsampling, 0x10);
  EXPECT_EQ(state.binning, 0x4);
  EXPECT_EQ(pass.imageWidth, state.imageAoi.width);
  EXPECT_EQ(pass.imageHeight, state.imageAoi.height);
  EXPECT_EQ(pass.imageWidth, 96) << "resampled vertically only";
  EXPECT_LT(pass.imageHeight, 64);
}

}  // namespace
}  // namespace geometry_interfaces_test
