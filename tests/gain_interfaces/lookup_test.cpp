// The four interfaces as applications find them: on the filter, three of them also on its pin
// with the filter's identity, and every slot in order from C.
#include <vector>

#include "tests/gain_interfaces/gain_fixture.h"
#include "tests/gain_interfaces/gain_from_c.h"
#include "tools/graphkit/graph_helpers.h"

namespace gain_interfaces_test {
namespace {

// Checks how a client finds the four brightness interfaces and what it reaches through them. The
// first test walks kInterfaces and asks the filter for each one; the second asks the output pin
// and compares the answers with the filter's. Both rely on Identity to tell whether two pointers
// belong to one COM object. The last test lets BrightnessFromC call every slot from C, then checks
// the record it filled against the simulated camera's state. Each test calls Create first, because
// the filter and the fixture's interface pointers are used right after it.
const IID* const kInterfaces[] = {&IID_ITarnGain, &IID_ITarnAutoFeatures, &IID_ITarnPhotometry,
                                  &IID_ITarnAutoFramerate};

// COM promises the same pointer for IUnknown from every interface of one object, while its other
// interface pointers may differ, so only these results can be compared for identity.
ComPtr<IUnknown> Identity(IUnknown* object) {
  ComPtr<IUnknown> identity;
  EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
  return identity;
}

TEST_F(GainInterfacesTest, EachInterfaceHasAnIdentifierOfItsOwnAndTheFiltersIdentity) {
  Create();
  // The list starts with three other identifiers of the SDK and grows by one each round, so the
  // fourth interface is compared with six others.
  std::vector<const IID*> seen = {&IID_ITarnCapture, &IID_ITarnCaptureEx, &IID_ITarnCapturePin};
  for (const IID* iid : kInterfaces) {
    for (const IID* other : seen) EXPECT_FALSE(IsEqualIID(*iid, *other));
    seen.push_back(iid);
    ComPtr<IUnknown> found;
    ASSERT_EQ(filter->QueryInterface(*iid, reinterpret_cast<void**>(found.GetAddressOf())), S_OK);
    EXPECT_EQ(Identity(found.Get()).Get(), Identity(filter.Get()).Get());
    // The way back to IBaseFilter must work too, as COM requires queries to be symmetric.
    ComPtr<IBaseFilter> back;
    EXPECT_EQ(found.As(&back), S_OK);
  }
}

// The pin answers the gain, photometry and frame-rate interfaces with the filter's; the
// automatics' parameters are the filter's alone.
TEST_F(GainInterfacesTest, ThePinHandsOutThreeOfThemAsTheFilters) {
  Create();
  ComPtr<IPin> pin;
  ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  ComPtr<ITarnGain> pinGain;
  ComPtr<ITarnPhotometry> pinPhotometry;
  ComPtr<ITarnAutoFramerate> pinFramerate;
  ComPtr<ITarnAutoFeatures> pinFeatures;
  ASSERT_EQ(pin.As(&pinGain), S_OK);
  ASSERT_EQ(pin.As(&pinPhotometry), S_OK);
  ASSERT_EQ(pin.As(&pinFramerate), S_OK);
  // The raw pointers are equal, so the pin passes on the filter's own interface and not a wrapper
  // with state of its own.
  EXPECT_EQ(pinGain.Get(), gain.Get());
  EXPECT_EQ(pinPhotometry.Get(), photometry.Get());
  EXPECT_EQ(pinFramerate.Get(), framerate.Get());
  EXPECT_EQ(Identity(pinGain.Get()).Get(), Identity(filter.Get()).Get());
  EXPECT_EQ(pin.As(&pinFeatures), E_NOINTERFACE);
  // A failed QueryInterface has to null the output as well as return E_NOINTERFACE.
  EXPECT_EQ(pinFeatures.Get(), nullptr);
}

TEST_F(GainInterfacesTest, ACallerInCReachesEverySlotInOrder) {
  Create(
      "default_gains = 10,20,30,40\ngain_factor_max = 400,350,250,160\n"
      "automatics = shutter,gain,white_balance,framerate,sensor_gain,sensor_shutter,sensor_framerate\n"
      "gain_photometry_modes = 0x3\nshutter_photometry_modes = 0xC\n");
  // Left uninitialised, as BrightnessFromC clears the whole record before it uses it.
  BrightnessPassFromC pass;
  BrightnessFromC(filter.Get(), &pass);
  // Taken after the C calls, so it holds the final effect of all the sets.
  const SimCameraState state = testing_support::CameraState();
  for (HRESULT found : pass.found) EXPECT_EQ(found, S_OK);
  for (HRESULT hr : pass.gain) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.features) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.photometry) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.framerate) EXPECT_EQ(hr, S_OK);

  // ITarnGain: the sets show in the camera, the gets read the values of their own slots.
  EXPECT_EQ(Text(state.masterGain, state.redGain, state.gainBoost), "50,55,1");
  EXPECT_EQ(Text(pass.masterGain, pass.rgbGain, pass.boostSupported), "1,1,1");
  // Green and blue are not set by the C caller, so they still show the camera's defaults. Blue's
  // factor follows from its gain: 100 + 40 * (160 - 100) / 100 = 124.
  EXPECT_EQ(pass.green, 30);
  EXPECT_EQ(Text(pass.defaults[0], pass.defaults[1], pass.defaults[2], pass.defaults[3]), "10,20,30,40");
  EXPECT_EQ(Text(pass.range[0], pass.range[1]), "0,100");
  EXPECT_EQ(pass.blueFactor, 124);
  EXPECT_EQ(Text(pass.factorDefaults[0], pass.factorDefaults[1], pass.factorDefaults[2], pass.factorDefaults[3]),
            "130,150,145,124");
  EXPECT_EQ(pass.redFactorAt100, 350);
  EXPECT_EQ(Text(pass.greenFactorRange[0], pass.greenFactorRange[1]), "100,250");
  EXPECT_EQ(pass.boost, 1);

  // ITarnAutoFeatures.
  EXPECT_EQ(Text(state.autoBrightnessReference, state.autoBrightnessMaxGain, state.autoBrightnessSpeed,
                 state.autoBrightnessMaxExposureMs),
            "90,60,5,12.5");
  EXPECT_EQ(Text(state.autoWbOffsetRed, state.autoWbOffsetBlue, state.autoWbRangeMin, state.autoWbRangeMax,
                 state.autoWbSpeed),
            "-12,7,20,70,80");
  EXPECT_EQ(Text(pass.reference, pass.maxExposure, pass.maxGain, pass.speed), "90,12500,60,5");
  EXPECT_EQ(Text(pass.brightnessArea[0], pass.brightnessArea[1], pass.brightnessArea[2], pass.brightnessArea[3]),
            "64,32,320,240");
  EXPECT_EQ(Text(state.autoBrightnessAoi.x, state.autoBrightnessAoi.width), "64,320");
  EXPECT_EQ(Text(pass.offsets[0], pass.offsets[1], pass.wbRange[0], pass.wbRange[1], pass.wbSpeed), "-12,7,20,70,80");
  EXPECT_EQ(Text(pass.wbArea[0], pass.wbArea[1], pass.wbArea[2], pass.wbArea[3]), "128,64,256,128");
  EXPECT_EQ(Text(state.autoWbAoi.x, state.autoWbAoi.width), "128,256");

  // ITarnPhotometry.
  EXPECT_EQ(Text(state.sensorAutoGain, state.sensorAutoShutter), "1,0");
  EXPECT_EQ(Text(state.gainPhotometryMode, state.shutterPhotometryMode), "2,8");
  // The last two are 0 because the settings above list the sensor's gain and shutter automatics
  // but not the combined one.
  EXPECT_EQ(Text(pass.gainSupported, pass.gainEnabled, pass.shutterSupported, pass.shutterEnabled,
                 pass.gainShutterSupported, pass.gainShutterEnabled),
            "1,1,1,0,0,0");
  // The mode that was set, the default, and the mask of supported modes, where 1 | 2 gives 3. The
  // shutter's mask below is 4 | 8 = 12.
  EXPECT_EQ(Text(pass.gainMode, pass.gainDefault, pass.gainModes), "2,1,3");
  EXPECT_EQ(Text(pass.shutterMode, pass.shutterDefault, pass.shutterModes), "8,4,12");

  // ITarnAutoFramerate.
  EXPECT_EQ(Text(state.sensorAutoFrameRate, state.autoFrameRate), "1,0");
  EXPECT_EQ(Text(pass.sensorSupported, pass.sensorEnabled, pass.driverSupported, pass.driverEnabled), "1,1,1,0");
  EXPECT_EQ(pass.framesPerSecond, 25.0);
}

}  // namespace
}  // namespace gain_interfaces_test
