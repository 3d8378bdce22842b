// The nine interfaces as applications find them: on the filter and on its pin, each with the
// filter's identity, and every slot in order from C.
#include <vector>

#include "tests/colour_interfaces/colour_fixture.h"
#include "tests/colour_interfaces/colour_from_c.h"
#include "tools/graphkit/graph_helpers.h"

namespace colour_interfaces_test {
namespace {

// The lookup test walks this list, so an interface left out of it gets neither its identifier nor
// its pointers checked there.
const IID* const kInterfaces[] = {
    &IID_ITarnColorConverter,  &IID_ITarnColorTemperature, &IID_ITarnSaturation, &IID_ITarnSharpness,
    &IID_ITarnEdgeEnhancement, &IID_ITarnAutoParameter,    &IID_ITarnCameraLUT,  &IID_ITarnFocus,
    &IID_ITarnDigitalZoom};

// COM promises one fixed pointer per object only for IUnknown, so two interface pointers can be
// compared for identity only after this query. If the query fails, the test records it and gets a
// null pointer back.
ComPtr<IUnknown> Identity(IUnknown* object) {
  ComPtr<IUnknown> identity;
  EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
  return identity;
}

TEST_F(ColourInterfacesTest, EachInterfaceHasAnIdentifierOfItsOwnAndTheFiltersIdentityOnFilterAndPin) {
  Create();
  ComPtr<IPin> pin;
  ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  // The six older identifiers come first, and each of the nine joins the list once it has been
  // compared. The first is therefore held against 6 others and the ninth against 14, which covers
  // every pair among the nine.
  std::vector<const IID*> seen = {&IID_ITarnCapture, &IID_ITarnCaptureEx, &IID_ITarnCapturePin,
                                  &IID_ITarnGain,    &IID_ITarnAOI,       &IID_ITarnImageFormat};
  for (const IID* iid : kInterfaces) {
    for (const IID* other : seen) EXPECT_FALSE(IsEqualIID(*iid, *other));
    seen.push_back(iid);
    // These are typed as IUnknown only to have the references released; what they hold is the
    // pointer for the queried interface. That is why Identity has to query again below.
    ComPtr<IUnknown> fromFilter, fromPin;
    ASSERT_EQ(filter->QueryInterface(*iid, reinterpret_cast<void**>(fromFilter.GetAddressOf())), S_OK);
    ASSERT_EQ(pin->QueryInterface(*iid, reinterpret_cast<void**>(fromPin.GetAddressOf())), S_OK);
    // This asks for more than a shared identity: filter and pin must hand out the very same
    // interface pointer.
    EXPECT_EQ(fromPin.Get(), fromFilter.Get());
    EXPECT_EQ(Identity(fromFilter.Get()).Get(), Identity(filter.Get()).Get());
    // An interface obtained through the pin has to lead back to the filter's IBaseFilter, as it
    // would for any interface of the filter object.
    ComPtr<IBaseFilter> back;
    EXPECT_EQ(fromPin.As(&back), S_OK);
  }
}

TEST_F(ColourInterfacesTest, ACallerInCReachesEverySlotInOrder) {
  // The masks come back in the expectations below as decimal sets: 0x6 as converters 6, 0x5 as RGB
  // models 5, which is 1 and 4 together.
  Create(
      "color_converters = 0x6\nrgb_models = 0x5\nlens_shading_models = 0x6\nawb_types = 0x3\n"
      "awb_rgb_models = 0x6\n");
  ColourPassFromC pass;
  ColourFromC(filter.Get(), &pass);
  // The camera's state is read after the pass from C, so it shows what the setters left in the
  // camera, independently of what the getters reported.
  const SimCameraState state = testing_support::CameraState();
  for (HRESULT found : pass.found) EXPECT_EQ(found, S_OK);
  for (HRESULT hr : pass.converter) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.color) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.saturation) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.sharpness) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.edge) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.awb) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.lut) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.focus) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.zoom) EXPECT_EQ(hr, S_OK);

  // S_OK alone would not reveal two swapped slots with the same signature. Current 2, default 4
  // and supported 6 all differ, so a swap among these getters changes the text.
  EXPECT_EQ(Text(pass.converterCurrent, pass.converterDefault, pass.converterSupported), "2,4,6");
  EXPECT_EQ(Text(state.rgbModel, state.colorTemperature), "4,6500");
  EXPECT_EQ(Text(pass.rgbSupported, pass.temperatureSupported), "1,1");
  EXPECT_EQ(Text(pass.rgbModel, pass.rgbDefault, pass.rgbModels), "4,1,5");
  EXPECT_EQ(Text(pass.kelvin, pass.kelvinDefault, pass.kelvinRange[0], pass.kelvinRange[1], pass.kelvinRange[2]),
            "6500,5000,2000,10000,100");
  EXPECT_EQ(Text(pass.lensModel, pass.lensModels, pass.lensDefault), "2,6,1");
  EXPECT_EQ(Text(state.saturation, pass.saturationSupported, pass.saturationValue, pass.saturationDefault,
                 pass.saturationRange[0], pass.saturationRange[1], pass.saturationRange[2]),
            "150,1,150,100,0,200,1");
  EXPECT_EQ(Text(state.sharpness, pass.sharpnessSupported, pass.sharpnessValue, pass.sharpnessDefault,
                 pass.sharpnessRange[0], pass.sharpnessRange[1], pass.sharpnessRange[2]),
            "-3,1,-3,0,-5,10,1");
  EXPECT_EQ(Text(state.edgeEnhancement, pass.edgeRange[0], pass.edgeRange[1], pass.edgeRange[2], pass.edgeDefault,
                 pass.edgeValue),
            "5,0,9,1,0,5");
  EXPECT_EQ(Text(state.awbType, state.awbRgbModel, state.autoWhiteBalance), "2,2,1");
  EXPECT_EQ(Text(pass.awbTypes, pass.awbType, pass.awbEnable, pass.awbModels, pass.awbModel), "3,2,1,6,2");
  EXPECT_EQ(Text(state.lutEnabled, pass.lutRed[0], pass.lutGreen[63], pass.lutBlue[0]), "1,1,0,1");

  EXPECT_EQ(Text(state.autoFocus, state.focusPosition, state.focusStatus), "1,300,1");
  EXPECT_EQ(Text(pass.focusSupported, pass.autoFocus, pass.focusStatus, pass.manualFocus), "1,1,1,300");
  EXPECT_EQ(Text(pass.manualRange[0], pass.manualRange[1], pass.manualRange[2], pass.weightCount), "0,1000,1,9");
  // Each zone reads left, top, right, bottom. The default is the middle half of 1280 by 1024: 320
  // to 960 across and 256 to 768 down.
  EXPECT_EQ(Text(pass.zone, pass.zoneDefault), "10,20,110,70,320,256,960,768");
  // The largest position leaves room for the smallest zone: 1280 - 32 = 1248 and 1024 - 32 = 992.
  EXPECT_EQ(Text(pass.posMin, pass.posMax, pass.posInc), "0,0,1248,992,2,2");
  EXPECT_EQ(Text(pass.sizeMin, pass.sizeMax, pass.sizeInc), "32,32,1280,1024,2,2");
  // The count given to List is one less than the number of entries, and the entry after the bar is
  // the last one, here the ninth weight.
  EXPECT_EQ(Text(List(pass.weights, 8), List(pass.defaultWeights, 8)),
            "1 2 3 4 5 6 7 8|9,100 100 100 100 100 100 100 100|100");

  // Exact comparison works because 2.5 has an exact binary representation.
  EXPECT_EQ(state.zoomFactor, 2.5);
  // Seven factors follow from the range checked below: from 1 to 4 in steps of 0.5 is (4 - 1) /
  // 0.5 + 1 = 7.
  EXPECT_EQ(Text(pass.zoomSupported, pass.zoomCount, List(pass.factors, 6)), "1,7,1 1.5 2 2.5 3 3.5|4");
  EXPECT_EQ(Text(pass.factor, pass.factorDefault, pass.factorRange[0], pass.factorRange[1], pass.factorRange[2]),
            "2.5,1,1,4,0.5");
}

}  // namespace
}  // namespace colour_interfaces_test
