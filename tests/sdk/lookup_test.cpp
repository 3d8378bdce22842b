// Every interface of the SDK header as an application looks it up: each identifier is its own,
// the filter answers all of them, its pin the camera interfaces it shares with the filter, and
// whoever answers, an interface of the filter has the filter's identity.
#include <gtest/gtest.h>

#include <vector>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"
#include "tools/graphkit/graph_helpers.h"

namespace sdk_test {
namespace {

// An interface reached through the filter need not be the filter's own. The owner column says
// which object's IUnknown the identity test expects behind it.
enum class Owner { kFilter, kPin };
enum class FromPin { kNo, kShared };

struct Published {
  const char* name;
  const IID* iid;
  Owner owner;      // whose interface it is: its IUnknown is that object's
  FromPin fromPin;  // whether the pin answers it, and then with the filter's pointer
};

// Both macros build the name text and the IID_ symbol from one token, so a failure message can't
// name a different interface than the one looked up. The ITarnCapturePin row is spelled out
// because neither macro yields Owner::kPin.
#define FILTER_ONLY(name) \
  { #name, &IID_##name, Owner::kFilter, FromPin::kNo }
#define SHARED(name) \
  { #name, &IID_##name, Owner::kFilter, FromPin::kShared }

const Published kPublished[] = {
    FILTER_ONLY(ITarnCapture),
    FILTER_ONLY(ITarnCaptureEx),
    FILTER_ONLY(ITarnAutoFeatures),
    {"ITarnCapturePin", &IID_ITarnCapturePin, Owner::kPin, FromPin::kShared},
    SHARED(ITarnFaceDetection),
    SHARED(ITarnImageStabilization),
    SHARED(ITarnSensorAWB),
    SHARED(ITarnAutoContrast),
    SHARED(ITarnAutoBacklight),
    SHARED(ITarnAntiFlicker),
    SHARED(ITarnScenePreset),
    SHARED(ITarnDigitalZoom),
    SHARED(ITarnFocus),
    SHARED(ITarnSaturation),
    SHARED(ITarnSharpness),
    SHARED(ITarnColorTemperature),
    SHARED(ITarnTriggerDebounce),
    SHARED(ITarnPhotometry),
    SHARED(ITarnAutoFramerate),
    SHARED(ITarnFlash),
    SHARED(ITarnResample),
    SHARED(ITarnTrigger),
    SHARED(ITarnAOI),
    SHARED(ITarnGain),
    SHARED(ITarnScaler),
    SHARED(ITarnIO),
    SHARED(ITarnEvent),
    SHARED(ITarnDeviceFeature),
    SHARED(ITarnHotPixel),
    SHARED(ITarnCameraLUT),
    SHARED(ITarnEdgeEnhancement),
    SHARED(ITarnAutoParameter),
    SHARED(ITarnImageFormat),
    SHARED(ITarnColorConverter),
};

#undef FILTER_ONLY
#undef SHARED

// A failed lookup leaves the returned pointer null, which the pin test relies on. The reference
// that QueryInterface adds is owned by the ComPtr and released with it.
ComPtr<IUnknown> Find(IUnknown* object, const IID& iid, HRESULT* hr) {
  ComPtr<IUnknown> found;
  *hr = object->QueryInterface(iid, reinterpret_cast<void**>(found.GetAddressOf()));
  return found;
}

// COM requires an object to return the same pointer whenever it is asked for IUnknown, so two
// interfaces belong to one object exactly when these pointers are equal. Comparing other interface
// pointers would not show that.
ComPtr<IUnknown> Identity(IUnknown* object) {
  ComPtr<IUnknown> identity;
  EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
  return identity;
}

class SdkLookupTest : public testing_support::CaptureFilterTest {
 protected:
  void SetUp() override {
    CaptureFilterTest::SetUp();
    ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
    ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  }
  // The pin and the filter are let go before the base class's TearDown, so the test holds no
  // reference when that runs.
  void TearDown() override {
    pin.Reset();
    filter.Reset();
    CaptureFilterTest::TearDown();
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<IPin> pin;
};

TEST_F(SdkLookupTest, ThirtyFourIdentifiersEachOfItsOwn) {
  // 3 filter-only rows, 1 pin row and 30 shared rows make 34. A new interface needs a row above
  // and a new number here.
  ASSERT_EQ(std::size(kPublished), 34u);
  for (const Published& a : kPublished)
    for (const Published& b : kPublished)
      if (&a != &b) EXPECT_FALSE(IsEqualIID(*a.iid, *b.iid)) << a.name << " and " << b.name;
}

TEST_F(SdkLookupTest, TheFilterAnswersEveryInterfaceWithItsOwnersIdentity) {
  const ComPtr<IUnknown> filterIdentity = Identity(filter.Get());
  const ComPtr<IUnknown> pinIdentity = Identity(pin.Get());
  for (const Published& row : kPublished) {
    HRESULT hr = E_FAIL;
    const ComPtr<IUnknown> found = Find(filter.Get(), *row.iid, &hr);
    ASSERT_EQ(hr, S_OK) << row.name;
    EXPECT_EQ(Identity(found.Get()).Get(), (row.owner == Owner::kFilter ? filterIdentity : pinIdentity).Get())
        << row.name;
    // The second lookup starts from the interface just found, so in the ITarnCapturePin row it is
    // the pin that is asked, not the filter.
    HRESULT again = E_FAIL;
    EXPECT_EQ(Find(found.Get(), *row.iid, &again).Get(), found.Get()) << row.name << ": the same pointer again";
  }
}

TEST_F(SdkLookupTest, ThePinAnswersTheSharedInterfacesWithTheFiltersPointers) {
  for (const Published& row : kPublished) {
    HRESULT fromPin = E_FAIL, fromFilter = E_FAIL;
    const ComPtr<IUnknown> pinAnswer = Find(pin.Get(), *row.iid, &fromPin);
    const ComPtr<IUnknown> filterAnswer = Find(filter.Get(), *row.iid, &fromFilter);
    // A refused lookup must give E_NOINTERFACE and also null the output pointer. Only the three
    // FILTER_ONLY rows take this branch.
    if (row.fromPin == FromPin::kNo) {
      EXPECT_EQ(fromPin, E_NOINTERFACE) << row.name;
      EXPECT_EQ(pinAnswer.Get(), nullptr) << row.name;
      continue;
    }
    ASSERT_EQ(fromPin, S_OK) << row.name;
    EXPECT_EQ(pinAnswer.Get(), filterAnswer.Get()) << row.name;
  }
}

TEST_F(SdkLookupTest, ITarnCaptureAndITarnCaptureExAreOnePointer) {
  ComPtr<ITarnCapture> base;
  ComPtr<ITarnCaptureEx> extended;
  ASSERT_EQ(filter.As(&base), S_OK);
  ASSERT_EQ(filter.As(&extended), S_OK);
  // The upcast makes both sides the same pointer type. Equality then shows that one vtable serves
  // the base and the extended interface.
  EXPECT_EQ(static_cast<ITarnCapture*>(extended.Get()), base.Get());
}

}  // namespace
}  // namespace sdk_test
