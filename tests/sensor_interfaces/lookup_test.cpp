// The seven interfaces as applications find them: on the filter and on its pin, with the
// filter's identity, ahead of the other control interfaces, and every slot in order from C.
#include <vector>

#include "tests/sensor_interfaces/sensor_fixture.h"
#include "tests/sensor_interfaces/sensor_from_c.h"
#include "tools/graphkit/graph_helpers.h"

namespace sensor_interfaces_test {
namespace {

// Both lookup tests below walk this list, so an interface added here is checked on the filter and
// on the pin.
const IID* const kInterfaces[] = {&IID_ITarnFaceDetection, &IID_ITarnImageStabilization, &IID_ITarnSensorAWB,
                                  &IID_ITarnAutoContrast,  &IID_ITarnAutoBacklight,      &IID_ITarnAntiFlicker,
                                  &IID_ITarnScenePreset};

// QueryInterface for IUnknown gives one fixed pointer per COM object, which makes the results
// comparable as identities.
ComPtr<IUnknown> Identity(IUnknown* object) {
  ComPtr<IUnknown> identity;
  EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
  return identity;
}

TEST_F(SensorInterfacesTest, EachInterfaceHasAnIdentifierOfItsOwnAndTheFiltersIdentity) {
  Create();
  // Starts with six identifiers from elsewhere in the header and grows by one each round. Every
  // new identifier is compared with all those before it, so no pair among the seven is missed: 6 +
  // 7 + ... + 12 = 63 comparisons.
  std::vector<const IID*> seen = {&IID_ITarnCapture,      &IID_ITarnCaptureEx,  &IID_ITarnCapturePin,
                                  &IID_ITarnAutoFeatures, &IID_ITarnPhotometry, &IID_ITarnGain};
  for (const IID* iid : kInterfaces) {
    for (const IID* other : seen) EXPECT_FALSE(IsEqualIID(*iid, *other));
    seen.push_back(iid);
    ComPtr<IUnknown> found;
    ASSERT_EQ(filter->QueryInterface(*iid, reinterpret_cast<void**>(found.GetAddressOf())), S_OK);
    EXPECT_EQ(Identity(found.Get()).Get(), Identity(filter.Get()).Get());
  }
}

// The pin answers all seven with the filter's interface pointers.
TEST_F(SensorInterfacesTest, ThePinHandsThemOutAsTheFilters) {
  Create();
  ComPtr<IPin> pin;
  ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  for (const IID* iid : kInterfaces) {
    ComPtr<IUnknown> fromPin, fromFilter;
    ASSERT_EQ(pin->QueryInterface(*iid, reinterpret_cast<void**>(fromPin.GetAddressOf())), S_OK);
    ASSERT_EQ(filter->QueryInterface(*iid, reinterpret_cast<void**>(fromFilter.GetAddressOf())), S_OK);
    EXPECT_EQ(fromPin.Get(), fromFilter.Get());
    // Although the pointer came from the pin, asking it for IUnknown leads to the filter. A caller
    // can't get back to the pin through it.
    EXPECT_EQ(Identity(fromPin.Get()).Get(), Identity(filter.Get()).Get());
  }
}

TEST_F(SensorInterfacesTest, ACallerInCReachesEverySlotInOrder) {
  // One face and two anti-flicker modes: the expectations below read them back as the list entry
  // 40,30,20,10 and the mode mask 3.
  Create("faces = 40:30:20:10\nanti_flicker_modes = 0x3\n");
  SensorPassFromC pass;
  SensorFromC(filter.Get(), &pass);
  // Read after the whole C pass, so it shows what the last setter of each interface left behind,
  // while `pass` holds what the getters saw along the way.
  const SimCameraState state = testing_support::CameraState();
  // Checked first because the pass zeroes its results and S_OK is 0: the entries of an interface
  // that wasn't found would look like successes.
  for (HRESULT found : pass.found) EXPECT_EQ(found, S_OK);

  // ITarnFaceDetection: slot 20 is reserved.
  for (int slot = 3; slot <= 19; ++slot) EXPECT_EQ(pass.faces[slot - 3], S_OK) << "slot " << slot;
  EXPECT_EQ(pass.faces[20 - 3], E_NOTIMPL);
  EXPECT_EQ(Text(state.faceDetection, state.faceDetectionSuspended), "1,1");
  // faceSuspended is 0 here although the camera state above says 1, because the pass asks before
  // it suspends detection as its last step.
  EXPECT_EQ(Text(pass.faceSupported, pass.faceEnabled, pass.faceSuspended, pass.angleEnabled), "1,1,0,1");
  // Angle 90, 4 overlays and line width 3 are the values the pass set. The one face comes from the
  // scenario, and 16 is the camera's limit.
  EXPECT_EQ(Text(pass.angle, pass.faceCount, pass.maxFaces, pass.maxOverlays, pass.lineWidth), "90,1,16,4,3");
  EXPECT_EQ(Text(pass.list.entryCount, pass.list.faces[0].x, pass.list.faces[0].y, pass.list.faces[0].width,
                 pass.list.faces[0].height),
            "1,40,30,20,10");
  EXPECT_EQ(Text(pass.resolution[0], pass.resolution[1]), "1280,1024");

  // ITarnImageStabilization: slot 6 is reserved.
  EXPECT_EQ(Text(pass.stabilization[0], pass.stabilization[1], pass.stabilization[2]), "0,0,0");
  EXPECT_EQ(pass.stabilization[6 - 3], E_NOTIMPL);
  EXPECT_EQ(Text(pass.stabilizationSupported, pass.stabilizationEnabled, state.imageStabilization), "1,1,1");

  // ITarnSensorAWB: the mode set after switching on replaces it.
  for (HRESULT hr : pass.awb) EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(Text(pass.awbSupported, pass.awbEnabled, pass.awbMode, pass.awbModes, state.sensorAutoWhiteBalance),
            "1,1,2,7,2");

  // ITarnAutoContrast.
  for (HRESULT hr : pass.contrast) EXPECT_EQ(hr, S_OK);
  // The value reads 65 as set, while the default stays 50, so the two getters can't have been
  // swapped unnoticed.
  EXPECT_EQ(Text(pass.contrastSupported, pass.contrastEnabled, pass.contrastValue, pass.contrastDefault), "1,1,65,50");
  EXPECT_EQ(Text(pass.contrastRange[0], pass.contrastRange[1], pass.contrastRange[2], state.autoContrast),
            "0,100,1,65");

  // ITarnAutoBacklight: switching off while contrast is changed succeeds; slots 6 to 9 are reserved.
  EXPECT_EQ(Text(pass.backlight[0], pass.backlight[1], pass.backlight[2]), "0,0,0");
  for (int slot = 6; slot <= 9; ++slot) EXPECT_EQ(pass.backlight[slot - 3], E_NOTIMPL) << "slot " << slot;
  EXPECT_EQ(Text(pass.backlightSupported, pass.backlightEnabled, state.autoBacklight), "1,0,0");

  // ITarnAntiFlicker and ITarnScenePreset.
  for (HRESULT hr : pass.flicker) EXPECT_EQ(hr, S_OK);
  // Mode 2 was set and the default is 1, so a getter in the wrong slot would show up as a
  // different number.
  EXPECT_EQ(
      Text(pass.flickerSupported, pass.flickerMode, pass.flickerDefault, pass.flickerModes, state.antiFlickerMode),
      "1,2,1,3,2");
  for (HRESULT hr : pass.scene) EXPECT_EQ(hr, S_OK);
  // Again the mode set, 4, differs from the default, 1, and from the mask of modes, 15.
  EXPECT_EQ(Text(pass.sceneSupported, pass.sceneMode, pass.sceneDefault, pass.sceneModes, state.scenePreset),
            "1,4,1,15,4");
}

}  // namespace
}  // namespace sensor_interfaces_test
