// The pin's own interfaces as capture applications reach them: its category through
// IKsPropertySet, and the filter's IAMDroppedFrames.
#include "tests/support/live_graph.h"

#include <ks.h>
#include <ksproxy.h>

namespace live_test {
namespace {

// Reaches two interfaces through the source pin of a newly created filter that never streams: the
// property set that tells the pin's category, and the dropped-frame counters. The first test reads
// the category, then tries calls that must be refused, each with its own error code. The second
// shows that the pin passes on the filter's interface instead of keeping counts of its own.
TEST_F(LiveGraphTest, ThePinCategoryIsCaptureAndReadOnly) {
  CreateFilter();
  ComPtr<IKsPropertySet> properties;
  ASSERT_EQ(SourcePin().As(&properties), S_OK);
  GUID category = GUID_NULL;
  DWORD returned = 0;
  EXPECT_EQ(
      properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, sizeof(category), &returned),
      S_OK);
  EXPECT_TRUE(IsEqualGUID(category, PIN_CATEGORY_CAPTURE));
  EXPECT_EQ(returned, sizeof(GUID));
  DWORD support = 0;
  EXPECT_EQ(properties->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, &support), S_OK);
  // An exact match, not a bit test: a set flag beside the get flag would fail here.
  EXPECT_EQ(support, static_cast<DWORD>(KSPROPERTY_SUPPORT_GET));

  struct Case {
    const char* name;
    HRESULT result;
    HRESULT expected;
  };
  GUID small[1];
  // The calls run while the array is being filled, in the order written; the loop afterwards
  // compares stored results.
  const Case cases[] = {
      {"set the category", properties->Set(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16),
       E_PROP_ID_UNSUPPORTED},
      {"another property", properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_MEDIUM, nullptr, 0, small, 16, &returned),
       E_PROP_ID_UNSUPPORTED},
      {"another set", properties->Get(PIN_CATEGORY_CAPTURE, AMPROPERTY_PIN_CATEGORY, nullptr, 0, small, 16, &returned),
       E_PROP_SET_UNSUPPORTED},
      {"too small a buffer", properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, small, 8, &returned),
       E_UNEXPECTED},
      {"no outputs", properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 16, nullptr),
       E_POINTER}};
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST_F(LiveGraphTest, ThePinHandsOutTheFiltersDroppedFrameCounts) {
  CreateFilter();
  ComPtr<IAMDroppedFrames> fromPin, fromFilter;
  ASSERT_EQ(SourcePin().As(&fromPin), S_OK);
  ASSERT_EQ(source.As(&fromFilter), S_OK);
  EXPECT_EQ(fromPin.Get(), fromFilter.Get());
  // Starts at a value the counter cannot have, so the 0 below must have been written by the call.
  long count = -1;
  EXPECT_EQ(fromPin->GetNumDropped(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fromPin->GetNumNotDropped(nullptr), E_POINTER);
  long copied = 0;
  EXPECT_EQ(fromPin->GetDroppedInfo(4, &count, &copied), E_NOTIMPL);
}

}  // namespace
}  // namespace live_test
