// The five interfaces as applications find them: on the filter and on its pin with the filter's
// identity, and every slot in order from C.
#include <vector>

#include "tests/trigger_interfaces/trigger_fixture.h"
#include "tests/trigger_interfaces/trigger_from_c.h"
#include "tools/graphkit/graph_helpers.h"

namespace trigger_interfaces_test {
namespace {

// Pointers to the identifiers, in the order in which TriggerFromC fills `found`.
const IID* const kInterfaces[] = {&IID_ITarnTrigger, &IID_ITarnTriggerDebounce, &IID_ITarnFlash, &IID_ITarnIO,
                                  &IID_ITarnEvent};

// COM guarantees one IUnknown pointer per object, whichever interface is asked, while the pointers
// of other interfaces may differ. Comparing two results of this function therefore tells whether
// two interfaces belong to the same object.
ComPtr<IUnknown> Identity(IUnknown* object) {
  ComPtr<IUnknown> identity;
  EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
  return identity;
}

TEST_F(TriggerInterfacesTest, EachInterfaceHasAnIdentifierOfItsOwnAndTheFiltersIdentityOnFilterAndPin) {
  Create();
  ComPtr<IPin> pin;
  ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  // Starts with the eleven identifiers of the other interfaces and grows by one each round. The
  // first of the five is compared with 11, the last with 15, so the five are also checked against
  // each other.
  std::vector<const IID*> seen = {&IID_ITarnCapture,       &IID_ITarnCaptureEx,  &IID_ITarnCapturePin,
                                  &IID_ITarnGain,          &IID_ITarnAOI,        &IID_ITarnResample,
                                  &IID_ITarnScaler,        &IID_ITarnPhotometry, &IID_ITarnAutoFeatures,
                                  &IID_ITarnAutoFramerate, &IID_ITarnImageFormat};
  for (const IID* iid : kInterfaces) {
    for (const IID* other : seen) EXPECT_FALSE(IsEqualIID(*iid, *other));
    seen.push_back(iid);
    // Declared as IUnknown but filled with the interface asked for; only IUnknown's methods are
    // called through them.
    ComPtr<IUnknown> onFilter, onPin;
    ASSERT_EQ(filter->QueryInterface(*iid, reinterpret_cast<void**>(onFilter.GetAddressOf())), S_OK);
    ASSERT_EQ(pin->QueryInterface(*iid, reinterpret_cast<void**>(onPin.GetAddressOf())), S_OK);
    EXPECT_EQ(onPin.Get(), onFilter.Get()) << "the pin hands out the filter's interface";
    EXPECT_EQ(Identity(onFilter.Get()).Get(), Identity(filter.Get()).Get());
    // The way back: from each interface the filter must be reachable again, as COM asks of
    // QueryInterface.
    ComPtr<IBaseFilter> back;
    EXPECT_EQ(onFilter.As(&back), S_OK);
  }
}

TEST_F(TriggerInterfacesTest, ACallerInCReachesEverySlotInOrder) {
  // The keys give the reads below recognizable answers: 0x300 comes back as ports 768, the I/O
  // masks as 1 and 2, and the high trigger input as status 1.
  Create("flash_gpio_ports = 0x300\nio_inputs = 0x1\nio_outputs = 0x2\ntrigger_input = 1\n");
  const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // A message-only window of a system class: nothing is shown and no class has to be registered.
  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(event, nullptr);
  ASSERT_NE(window, nullptr);
  TriggerPassFromC pass;
  TriggerFromC(filter.Get(), event, window, &pass);
  const SimCameraState state = testing_support::CameraState();
  // `found` has to be checked too: the pass starts zeroed and S_OK is 0, so the slots of an
  // interface that was not found would read as successes.
  for (HRESULT hr : pass.found) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.trigger) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.debounce) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.flash) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.io) EXPECT_EQ(hr, S_OK);
  for (HRESULT hr : pass.event) EXPECT_EQ(hr, S_OK);

  // ITarnTrigger: the mode chosen stays the filter's until IAMVideoControl switches.
  EXPECT_EQ(Text(pass.falling, pass.rising, pass.software), "1,1,1");
  // The C pass chose the rising edge, yet both the getter and the camera say 0; the 1 is the
  // trigger input's level.
  EXPECT_EQ(Text(pass.mode, pass.status, state.triggerMode), "0,1,0");
  // Supported, then minimum 1, maximum 255 and increment 1, then the 9 that was set.
  EXPECT_EQ(Text(pass.burstSupported, pass.burstRange[0], pass.burstRange[1], pass.burstRange[2], pass.burst),
            "1,1,255,1,9");
  EXPECT_EQ(state.burstSize, 9);

  // ITarnTriggerDebounce.
  EXPECT_EQ(Text(state.triggerDebounceMode, state.triggerDebounceDelay), "2,6");
  // The current mode is the 2 that was set while the default stays 1, so the two getters cannot be
  // mixed up unnoticed.
  EXPECT_EQ(Text(pass.debounceSupported, pass.debounceMode, pass.debounceDefaultMode, pass.debounceModes), "1,2,1,15");
  EXPECT_EQ(Text(pass.debounceDelay, pass.debounceDefaultDelay, pass.debounceRange[0], pass.debounceRange[1],
                 pass.debounceRange[2]),
            "6,1,1,20,1");

  // ITarnFlash: strobe mode 1 with port 0x200 added.
  EXPECT_EQ(Text(state.flashMode, state.flashDelay, state.flashDuration), "513,300,400");
  EXPECT_EQ(Text(pass.strobeMode, pass.duration, pass.delay, pass.ports), "513,400,300,768");
  EXPECT_EQ(Text(pass.durationRange[0], pass.durationRange[1], pass.durationRange[2]), "0,1000000,1");
  EXPECT_EQ(Text(pass.delayRange[0], pass.delayRange[1], pass.delayRange[2]), "0,1000000,1");
  EXPECT_EQ(Text(pass.window[0], pass.window[1]), "5120,4880");

  // ITarnIO.
  EXPECT_EQ(Text(state.ioMask, state.gpioState), "2,2");
  EXPECT_EQ(Text(pass.gpio, pass.ioMask, pass.inputs, pass.outputs), "2,2,1,2");

  // ITarnEvent: the event was registered and dropped again, the window stays registered.
  EXPECT_EQ(state.messageKinds, 1);
  // The five calls must follow each other exactly like this, while others may stand before and
  // after. EnableMessage comes before ExitEvent, so the one message kind counted above has
  // outlived the end of the event.
  EXPECT_NE(LoggedCalls().find("tn_InitEvent(1, p, 4); tn_EnableEvent(1, 4); tn_DisableEvent(1, 4); "
                               "tn_EnableMessage(1, 4, p); tn_ExitEvent(1, 4)"),
            std::string::npos)
      << LoggedCalls();
  DestroyWindow(window);
  CloseHandle(event);
}

}  // namespace
}  // namespace trigger_interfaces_test
