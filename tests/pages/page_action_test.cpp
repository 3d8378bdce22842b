// The user's actions on the format pages that change the stream's size, followed to the samples a
// graph then delivers; the arrow-key rule; a page activated twice, and a page that cannot connect.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

class PageActions : public PagesGui {
 protected:
  // A graph in the pin's format runs until a sample of that size arrived; its width and height
  // as the grabber's connection has them, and the sample's length.
  void RunAndTakeOneSample(long* width, long* height, long* length) {
    ASSERT_NO_FATAL_FAILURE(RunGraph());
    ASSERT_TRUE(recorder.WaitFor(1)) << "a sample arrived";
    AM_MEDIA_TYPE connected = {};
    ASSERT_EQ(sampleGrabber->GetConnectedMediaType(&connected), S_OK);
    const BITMAPINFOHEADER& bitmap = reinterpret_cast<const VIDEOINFOHEADER*>(connected.pbFormat)->bmiHeader;
    *width = bitmap.biWidth;
    *height = std::labs(bitmap.biHeight);
    FreeMediaType(connected);
    *length = recorder.Samples().front().length;
  }
};

TEST_F(PageActions, ImageSizePresetThenAStreamDeliversTheNewSize) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageImageSize);
  Click(IDC_IS_75);
  ClosePage();
  long width = 0, height = 0, length = 0;
  RunAndTakeOneSample(&width, &height, &length);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(length, static_cast<long>(Bitmap(Format()).biSizeImage));
  EXPECT_EQ(length, 960 * 768 * Bitmap(Format()).biBitCount / 8);
}

// The camera's listed image formats by size, as ITarnImageFormat hands them out.
std::vector<TARN_IMAGE_FORMAT_INFO> ListedImageFormats(IPin* pin) {
  ComPtr<ITarnImageFormat> formats;
  UINT count = 0;
  if (FAILED(pin->QueryInterface(IID_PPV_ARGS(&formats))) || FAILED(formats->ImageFormat_GetNumberOfEntries(&count)))
    return {};
  const size_t bytes = sizeof(TARN_IMAGE_FORMAT_LIST) + (count - 1) * sizeof(TARN_IMAGE_FORMAT_INFO);
  std::vector<BYTE> buffer(bytes);
  auto* list = reinterpret_cast<TARN_IMAGE_FORMAT_LIST*>(buffer.data());
  list->entrySize = sizeof(TARN_IMAGE_FORMAT_INFO);
  list->entryCount = count;
  if (FAILED(formats->ImageFormat_GetList(list, static_cast<UINT>(bytes)))) return {};
  return std::vector<TARN_IMAGE_FORMAT_INFO>(list->formats, list->formats + count);
}

TEST_F(PageActions, ImageFormatSizeChoiceSelectsTheCamerasFormatOfThatSizeAndAStreamDeliversIt) {
  CreateFilter(
      "[camera]\ncamera_id = 1\nsensor_id = 523\nmax_width = 640\nmax_height = 480\n"
      "image_formats = 1:640x480:0x13,14:320x240:0x13,16:160x120:0x13\n");
  OpenPage(CLSID_TarnPageImageFormat);
  const CMediaType before = Format();
  // The last size of the list, which is not the one the stream has.
  const int last = ItemCount(IDC_IF_SIZE) - 1;
  ASSERT_GT(last, 0);
  const std::wstring chosen = ItemText(IDC_IF_SIZE, last);
  const long chosenWidth = std::wcstol(chosen.c_str(), nullptr, 10);
  const long chosenHeight = std::wcstol(chosen.c_str() + chosen.find(L'x') + 1, nullptr, 10);
  ASSERT_FALSE(chosenWidth == Bitmap(before).biWidth && chosenHeight == std::labs(Bitmap(before).biHeight));
  const TARN_IMAGE_FORMAT_INFO* wanted = nullptr;
  const std::vector<TARN_IMAGE_FORMAT_INFO> listed = ListedImageFormats(pin.Get());
  for (const TARN_IMAGE_FORMAT_INFO& info : listed)
    if (static_cast<long>(info.width) == chosenWidth && static_cast<long>(info.height) == chosenHeight) wanted = &info;
  ASSERT_NE(wanted, nullptr) << "the camera lists a format of the size";
  simctl_ClearCallLog();

  Choose(IDC_IF_SIZE, last);
  // One selection (command 3), and the camera has that format's area: the call log holds only a
  // pointer to the number, so the area the simulator took from the format tells which it was.
  int selections = 0;
  for (const std::string& line : testing_support::CallsOf("tn_ImageFormat"))
    if (line.find("(1, 3,") != std::string::npos) ++selections;
  EXPECT_EQ(selections, 1);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.imageAoi.x, wanted->x);
  EXPECT_EQ(state.imageAoi.y, wanted->y);
  EXPECT_EQ(state.imageAoi.width, chosenWidth);
  EXPECT_EQ(state.imageAoi.height, chosenHeight);
  EXPECT_EQ(Bitmap(Format()).biWidth, chosenWidth);
  EXPECT_EQ(Text(IDC_IF_STATUS), L"");
  ClosePage();

  long width = 0, height = 0, length = 0;
  RunAndTakeOneSample(&width, &height, &length);
  EXPECT_EQ(width, chosenWidth);
  EXPECT_EQ(height, chosenHeight);
  EXPECT_EQ(length, static_cast<long>(Bitmap(Format()).biSizeImage));
}

// While up or down is held the trackbar moves under the keys, and a position that reaches the page
// then is not the user's choice: the slider snaps back and nothing is written.
TEST_F(PageActions, ASliderMovedWhileAnArrowKeyIsHeldSnapsBackAndWritesNothing) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageImageSize);
  Click(IDC_IS_FREE);
  HWND slider = Item(IDC_IS_WIDTH);
  ASSERT_TRUE(IsWindowEnabled(slider));
  const long shown = static_cast<long>(SendMessageW(slider, TBM_GETPOS, 0, 0));
  const SimCameraState before = CameraState();
  simctl_ClearCallLog();

  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  const BYTE up = keys[VK_UP];
  keys[VK_UP] = 0x80;
  ASSERT_TRUE(SetKeyboardState(keys));
  SendMessageW(slider, TBM_SETPOS, TRUE, shown / 2);
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider));
  const long afterKey = static_cast<long>(SendMessageW(slider, TBM_GETPOS, 0, 0));
  keys[VK_UP] = up;
  ASSERT_TRUE(SetKeyboardState(keys));

  EXPECT_EQ(afterKey, shown);
  EXPECT_TRUE(testing_support::ConfigurationCalls().empty());
  EXPECT_EQ(CameraState().imageAoi.width, before.imageAoi.width);

  // Without the key the same move is the user's.
  SendMessageW(slider, TBM_SETPOS, TRUE, shown / 2);
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider));
  EXPECT_EQ(CameraState().imageAoi.width, shown / 2);
}

// Activating the page again fills its lists afresh, not on top of the old entries.
TEST_F(PageActions, ActivatedTwiceThePageListsEveryFormatOnce) {
  CreateFilter(kFixed);
  OpenPage(CLSID_TarnPageImageFormat);
  const int subtypes = ItemCount(IDC_IF_SUBTYPE), sizes = ItemCount(IDC_IF_SIZE);
  ASSERT_GT(subtypes, 0);
  ASSERT_GT(sizes, 0);
  for (int round = 0; round < 2; ++round) {
    ASSERT_NO_FATAL_FAILURE(Reactivate());
    EXPECT_EQ(ItemCount(IDC_IF_SUBTYPE), subtypes);
    EXPECT_EQ(ItemCount(IDC_IF_SIZE), sizes);
  }
}

// An object that offers every interface of the pin or the filter but one.
class Refusing final : public IUnknown {
 public:
  Refusing(IUnknown* inner, const IID& refused) : m_inner(inner), m_refused(refused) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, m_refused)) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    if (IsEqualIID(riid, IID_IUnknown)) {
      *ppv = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return m_inner->QueryInterface(riid, ppv);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  STDMETHODIMP_(ULONG) Release() override {
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
  }

 private:
  ComPtr<IUnknown> m_inner;
  const IID m_refused;
  LONG m_refs = 1;
};

struct RefusalCase {
  const char* name;
  const CLSID* clsid;
  const char* scenario;
  const IID* last;  // the last interface the page connects to
};

class FailedConnect : public PagesGui, public ::testing::WithParamInterface<RefusalCase> {};

// Connecting is all or nothing: the page that cannot have its last interface holds none of the
// others, so the camera closes while the page still exists.
TEST_P(FailedConnect, ThePageHoldsNothing) {
  CreateFilter(GetParam().scenario);
  ASSERT_EQ(testing_support::CaptureModule().CreateInstance(*GetParam().clsid, IID_IPropertyPage,
                                                            reinterpret_cast<void**>(page.GetAddressOf())),
            S_OK);
  IUnknown* owner = OwnerOf(*GetParam().clsid) == PageOwner::Filter ? static_cast<IUnknown*>(source.Get()) : pin.Get();
  auto* refusing = new Refusing(owner, *GetParam().last);
  IUnknown* objects[] = {refusing};
  EXPECT_EQ(page->SetObjects(1, objects), E_NOINTERFACE);
  refusing->Release();
  pin.Reset();
  config.Reset();
  ReleaseGraph();
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0) << "the page keeps the filter";
  page.Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FailedConnect,
    ::testing::Values(RefusalCase{"ColorFormat", &CLSID_TarnPageColorFormat, kColour, &IID_IAMStreamConfig},
                      RefusalCase{"ImageFormat", &CLSID_TarnPageImageFormat, kFixed, &IID_ITarnImageFormat},
                      RefusalCase{"ImageSize", &CLSID_TarnPageImageSize, kColour, &IID_ITarnAOI},
                      RefusalCase{"Resampling", &CLSID_TarnPageResampling, kColour, &IID_ITarnResample},
                      RefusalCase{"Scaler", &CLSID_TarnPageScaler, kColour, &IID_ITarnScaler},
                      RefusalCase{"ImageProcessing", &CLSID_TarnPageImageProcessing, kColour, &IID_ITarnDigitalZoom},
                      RefusalCase{"Trigger", &CLSID_TarnPageTrigger, kColour, &IID_ITarnCaptureEx},
                      RefusalCase{"ColourSettings", &CLSID_TarnPageWhiteBalance, kColour, &IID_ITarnGain},
                      RefusalCase{"ImageParameters", &CLSID_TarnPageImageParameters, kColour, &IID_ITarnPhotometry},
                      RefusalCase{"InputOutput", &CLSID_TarnPageInputOutput, kColour, &IID_ITarnEvent},
                      RefusalCase{"Timing", &CLSID_TarnPageTiming, kColour, &IID_ITarnAutoFramerate},
                      RefusalCase{"Device", &CLSID_TarnPageDevice, kColour, &IID_ITarnCaptureEx},
                      RefusalCase{"Misc", &CLSID_TarnPageMisc, kColour, &IID_ITarnCapture},
                      RefusalCase{"Lens", &CLSID_TarnPageLens, kColour, &IID_ITarnImageStabilization}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pages_test
