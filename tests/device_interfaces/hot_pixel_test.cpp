// ITarnHotPixel: every method's result, outputs and the command and size it sends; the camera's
// refusals; null pointers, counts the list's first word cannot hold and lists whose first word
// differs from their count, all refused before the camera is asked. Lists are the simulator's
// (see sim/README.md, "tn_HotPixel").
#include "tests/device_interfaces/device_fixture.h"

namespace device_interfaces_test {
namespace {

// Runs ITarnHotPixel through three tables, each feeding a parameterized suite of the shared
// fixture: calls that reach the camera with their results and logged commands, the same methods
// paired with the command that is to fail, and arguments refused with E_INVALIDARG. A last test
// takes the largest possible list on its own. A new method needs a row in each table that applies
// to it. The sample lists share the pixel 3:4, so merging their two and two pixels gives 3, not 4.
const char kLists[] = "hot_pixel_factory_list = 1:2, 3:4\nhot_pixel_camera_user_list = 3:4, 5:6\n";
// The count 2, then the pixels 10,20 and 30,40: five words, hence the size 10 in the log when it
// is sent. The refusal rows pass this same list with the counts 1, 3 and 0x10000 to make the first
// word and the argument disagree.
WORD kTwoPixels[] = {2, 10, 20, 30, 40};

// A row holds its name, the simulator's settings, the call, the expected result, the outputs as
// text and the logged camera calls in order. The log shows commands in decimal, so 33026 is
// 0x8102, then p or null for the buffer and its size in bytes. A list of n pixels takes 2 + 4n
// bytes: 42 for ten pixels, 6 for one, 2 for none. A number takes 4. Rows with E_FAIL still expect
// a logged call, because there the camera itself refuses, as when the modes 0x5 lack the bit 2.
const CallRow kCalls[] = {
    {"DisableCorrection", "",
     GET(Then(w.hotPixel->HotPixel_DisableCorrection(), [&] { return w.hotPixel->HotPixel_GetCorrectionMode(&o.a); }),
         o.a),
     S_OK, "0", "tn_HotPixel(1, 0, null, 0); tn_HotPixel(1, 32768, p, 4)"},
    {"EnableSoftwareUserCorrection", "",
     GET(Then(w.hotPixel->HotPixel_EnableSoftwareUserCorrection(),
              [&] { return w.hotPixel->HotPixel_GetCorrectionMode(&o.a); }),
         o.a),
     S_OK, "4", "tn_HotPixel(1, 4, null, 0); tn_HotPixel(1, 32768, p, 4)"},
    {"EnableCameraCorrection", "",
     GET(Then(w.hotPixel->HotPixel_DisableCorrection(),
              [&] {
                // Correction is switched off first because the simulated camera starts in mode 2,
                // as the GetCorrectionMode row shows. Without that step, an enable that did
                // nothing would still read back 2. The software row needs no such step, since its
                // 4 differs from the starting value, and switching on sensor correction adds 1 to
                // the 2 and reads 3.
                return Then(w.hotPixel->HotPixel_EnableCameraCorrection(),
                            [&] { return w.hotPixel->HotPixel_GetCorrectionMode(&o.a); });
              }),
         o.a),
     S_OK, "2", "tn_HotPixel(1, 0, null, 0); tn_HotPixel(1, 2, null, 0); tn_HotPixel(1, 32768, p, 4)"},
    {"EnableCameraCorrectionItLacks", "hot_pixel_modes = 0x5\n", SET(w.hotPixel->HotPixel_EnableCameraCorrection()),
     E_FAIL, "", "tn_HotPixel(1, 2, null, 0)"},
    {"SensorCorrectionOn", "",
     GET(Then(w.hotPixel->HotPixel_SensorCorrection(true),
              [&] { return w.hotPixel->HotPixel_GetCorrectionMode(&o.a); }),
         o.a),
     S_OK, "3", "tn_HotPixel(1, 1, null, 0); tn_HotPixel(1, 32768, p, 4)"},
    {"SensorCorrectionOff", "", SET(w.hotPixel->HotPixel_SensorCorrection(false)), S_OK, "",
     "tn_HotPixel(1, 8, null, 0)"},
    {"GetCorrectionMode", "", GET(w.hotPixel->HotPixel_GetCorrectionMode(&o.a), o.a), S_OK, "2",
     "tn_HotPixel(1, 32768, p, 4)"},
    {"GetSupportedCorrectionModes", "hot_pixel_modes = 0x3\n",
     GET(w.hotPixel->HotPixel_GetSupportedCorrectionModes(&o.a), o.a), S_OK, "3", "tn_HotPixel(1, 32769, p, 4)"},
    {"CheckSoftwareUserListWithoutOne", "", SET(w.hotPixel->HotPixel_CheckSoftwareUserList()), E_FAIL, "",
     "tn_HotPixel(1, 33024, null, 0)"},
    {"CheckSoftwareUserList", "",
     SET(Then(w.hotPixel->HotPixel_SetSoftwareUserList(kTwoPixels, 2),
              [&] { return w.hotPixel->HotPixel_CheckSoftwareUserList(); })),
     S_OK, "", "tn_HotPixel(1, 33027, p, 10); tn_HotPixel(1, 33024, null, 0)"},
    {"GetSoftwareUserListNumber", "", GET(w.hotPixel->HotPixel_GetSoftwareUserListNumber(&o.a), o.a), S_OK, "0",
     "tn_HotPixel(1, 33025, p, 4)"},
    {"SetSoftwareUserList", "",
     DEVICE_CALL(Then(w.hotPixel->HotPixel_SetSoftwareUserList(kTwoPixels, 2),
                      [&] { return w.hotPixel->HotPixel_GetSoftwareUserList(o.list, kListPixels); }),
                 ShownList(o.list)),
     S_OK, "2: 10,20 30,40", "tn_HotPixel(1, 33027, p, 10); tn_HotPixel(1, 33026, p, 42)"},
    {"GetSoftwareUserListEmpty", "",
     DEVICE_CALL(w.hotPixel->HotPixel_GetSoftwareUserList(o.list, 0), ShownList(o.list)), S_OK,
     "0:", "tn_HotPixel(1, 33026, p, 2)"},
    {"CheckCameraFactoryList", kLists, SET(w.hotPixel->HotPixel_CheckCameraFactoryList()), S_OK, "",
     "tn_HotPixel(1, 33030, null, 0)"},
    {"CheckCameraFactoryListWithoutOne", "", SET(w.hotPixel->HotPixel_CheckCameraFactoryList()), E_FAIL, "",
     "tn_HotPixel(1, 33030, null, 0)"},
    {"GetCameraFactoryListNumber", kLists, GET(w.hotPixel->HotPixel_GetCameraFactoryListNumber(&o.a), o.a), S_OK, "2",
     "tn_HotPixel(1, 33031, p, 4)"},
    {"GetCameraFactoryList", kLists,
     DEVICE_CALL(w.hotPixel->HotPixel_GetCameraFactoryList(o.list, kListPixels), ShownList(o.list)), S_OK, "2: 1,2 3,4",
     "tn_HotPixel(1, 33032, p, 42)"},
    {"CheckCameraUserList", kLists, SET(w.hotPixel->HotPixel_CheckCameraUserList()), S_OK, "",
     "tn_HotPixel(1, 33033, null, 0)"},
    {"GetCameraUserListNumber", kLists, GET(w.hotPixel->HotPixel_GetCameraUserListNumber(&o.a), o.a), S_OK, "2",
     "tn_HotPixel(1, 33034, p, 4)"},
    {"GetCameraUserList", kLists,
     DEVICE_CALL(w.hotPixel->HotPixel_GetCameraUserList(o.list, kListPixels), ShownList(o.list)), S_OK, "2: 3,4 5,6",
     "tn_HotPixel(1, 33035, p, 42)"},
    {"GetCameraUserListIntoTooSmallABuffer", kLists,
     DEVICE_CALL(w.hotPixel->HotPixel_GetCameraUserList(o.list, 1), ShownList(o.list)), E_FAIL, "-",
     "tn_HotPixel(1, 33035, p, 6)"},
    {"SetCameraUserList", kLists,
     DEVICE_CALL(Then(w.hotPixel->HotPixel_SetCameraUserList(kTwoPixels, 2),
                      [&] { return w.hotPixel->HotPixel_GetCameraUserList(o.list, kListPixels); }),
                 ShownList(o.list)),
     S_OK, "2: 10,20 30,40", "tn_HotPixel(1, 33036, p, 10); tn_HotPixel(1, 33035, p, 42)"},
    {"SetCameraUserListBeyondItsMaximum", "hot_pixel_camera_user_max = 1\n",
     SET(w.hotPixel->HotPixel_SetCameraUserList(kTwoPixels, 2)), E_FAIL, "", "tn_HotPixel(1, 33036, p, 10)"},
    {"DeleteCameraUserList", kLists,
     GET(Then(w.hotPixel->HotPixel_DeleteCameraUserList(),
              [&] { return w.hotPixel->HotPixel_GetCameraUserListNumber(&o.a); }),
         o.a),
     S_OK, "0", "tn_HotPixel(1, 33038, null, 0); tn_HotPixel(1, 33034, p, 4)"},
    {"GetCameraUserListMaxNumber", "hot_pixel_camera_user_max = 100\n",
     GET(w.hotPixel->HotPixel_GetCameraUserListMaxNumber(&o.a), o.a), S_OK, "100", "tn_HotPixel(1, 33037, p, 4)"},
    {"GetMergedCameraListNumber", kLists, GET(w.hotPixel->HotPixel_GetMergedCameraListNumber(&o.a), o.a), S_OK, "3",
     "tn_HotPixel(1, 33039, p, 4)"},
    {"GetMergedCameraList", kLists,
     DEVICE_CALL(w.hotPixel->HotPixel_GetMergedCameraList(o.list, kListPixels), ShownList(o.list)), S_OK,
     "3: 1,2 3,4 5,6", "tn_HotPixel(1, 33040, p, 42)"},
};
// Each row becomes a test of its own, named by RowName. GoogleTest wants those names unique within
// the suite and made of letters, digits and underscores only, so a new row must not reuse a name
// or put spaces in it.
INSTANTIATE_TEST_SUITE_P(HotPixel, CallTable, ::testing::ValuesIn(kCalls), RowName<CallRow>);

// Shortens the rows whose output is a list. The names w and o exist only inside what DEVICE_CALL
// expands to, so the macro works only for expressions written against those two. Commas within the
// call's own parentheses are fine, but one outside them would split the macro argument.
#define LIST_CALL(expression) DEVICE_CALL(expression, ShownList(o.list))
// A row names the entry point, the command and the call that sends it. The commands are in
// hexadecimal here and in decimal in the log texts above: 0x8110 is the 33040 of
// GetMergedCameraList. Each call stands alone without Then, so the command that fails is the one
// under test. SensorCorrection needs two rows because on sends 1 and off sends 8, and the ANSI and
// UTF-16 file methods need one each because their commands differ, 0x8104 and 0x8111 for saving.
const FailureRow kFailures[] = {
    {"DisableCorrection", "tn_HotPixel", 0, SET(w.hotPixel->HotPixel_DisableCorrection())},
    {"EnableCameraCorrection", "tn_HotPixel", 2, SET(w.hotPixel->HotPixel_EnableCameraCorrection())},
    {"EnableSoftwareUserCorrection", "tn_HotPixel", 4, SET(w.hotPixel->HotPixel_EnableSoftwareUserCorrection())},
    {"SensorCorrectionOn", "tn_HotPixel", 1, SET(w.hotPixel->HotPixel_SensorCorrection(true))},
    {"SensorCorrectionOff", "tn_HotPixel", 8, SET(w.hotPixel->HotPixel_SensorCorrection(false))},
    {"GetCorrectionMode", "tn_HotPixel", 0x8000, GET(w.hotPixel->HotPixel_GetCorrectionMode(&o.a), o.a)},
    {"GetSupportedCorrectionModes", "tn_HotPixel", 0x8001,
     GET(w.hotPixel->HotPixel_GetSupportedCorrectionModes(&o.a), o.a)},
    {"CheckSoftwareUserList", "tn_HotPixel", 0x8100, SET(w.hotPixel->HotPixel_CheckSoftwareUserList())},
    {"GetSoftwareUserListNumber", "tn_HotPixel", 0x8101,
     GET(w.hotPixel->HotPixel_GetSoftwareUserListNumber(&o.a), o.a)},
    {"GetSoftwareUserList", "tn_HotPixel", 0x8102, LIST_CALL(w.hotPixel->HotPixel_GetSoftwareUserList(o.list, 2))},
    {"SetSoftwareUserList", "tn_HotPixel", 0x8103, SET(w.hotPixel->HotPixel_SetSoftwareUserList(kTwoPixels, 2))},
    {"SaveUserList", "tn_HotPixel", 0x8104, SET(w.hotPixel->HotPixel_SaveUserList("unused.txt"))},
    {"LoadUserList", "tn_HotPixel", 0x8105, SET(w.hotPixel->HotPixel_LoadUserList("unused.txt"))},
    {"SaveUserListUnicode", "tn_HotPixel", 0x8111, SET(w.hotPixel->HotPixel_SaveUserListUnicode(L"unused.txt"))},
    {"LoadUserListUnicode", "tn_HotPixel", 0x8112, SET(w.hotPixel->HotPixel_LoadUserListUnicode(L"unused.txt"))},
    {"CheckCameraFactoryList", "tn_HotPixel", 0x8106, SET(w.hotPixel->HotPixel_CheckCameraFactoryList())},
    {"GetCameraFactoryListNumber", "tn_HotPixel", 0x8107,
     GET(w.hotPixel->HotPixel_GetCameraFactoryListNumber(&o.a), o.a)},
    {"GetCameraFactoryList", "tn_HotPixel", 0x8108, LIST_CALL(w.hotPixel->HotPixel_GetCameraFactoryList(o.list, 2))},
    {"CheckCameraUserList", "tn_HotPixel", 0x8109, SET(w.hotPixel->HotPixel_CheckCameraUserList())},
    {"GetCameraUserListNumber", "tn_HotPixel", 0x810A, GET(w.hotPixel->HotPixel_GetCameraUserListNumber(&o.a), o.a)},
    {"GetCameraUserList", "tn_HotPixel", 0x810B, LIST_CALL(w.hotPixel->HotPixel_GetCameraUserList(o.list, 2))},
    {"SetCameraUserList", "tn_HotPixel", 0x810C, SET(w.hotPixel->HotPixel_SetCameraUserList(kTwoPixels, 2))},
    {"DeleteCameraUserList", "tn_HotPixel", 0x810E, SET(w.hotPixel->HotPixel_DeleteCameraUserList())},
    {"GetCameraUserListMaxNumber", "tn_HotPixel", 0x810D,
     GET(w.hotPixel->HotPixel_GetCameraUserListMaxNumber(&o.a), o.a)},
    {"GetMergedCameraListNumber", "tn_HotPixel", 0x810F,
     GET(w.hotPixel->HotPixel_GetMergedCameraListNumber(&o.a), o.a)},
    {"GetMergedCameraList", "tn_HotPixel", 0x8110, LIST_CALL(w.hotPixel->HotPixel_GetMergedCameraList(o.list, 2))},
};
// The prefix HotPixel keeps these tests apart from other instantiations of the same suite, which
// comes from the shared fixture header.
INSTANTIATE_TEST_SUITE_P(HotPixel, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// The null rows for the two set methods pass a count of 0, so a null list is refused even when it
// would hold no pixels. The list rows test the limit just above 0xFFFF, where a count cut to 16
// bits would turn 0x10000 into 0, and the largest UINT. The last two rows show that the first word
// must equal the count, not merely stay below it: kTwoPixels says 2 and is refused both with 1,
// where 10 bytes would be read from a promised 6, and with 3.
const RefusalRow kRefusals[] = {
    {"GetCorrectionModeNull", SET(w.hotPixel->HotPixel_GetCorrectionMode(nullptr)), E_INVALIDARG},
    {"GetSupportedCorrectionModesNull", SET(w.hotPixel->HotPixel_GetSupportedCorrectionModes(nullptr)), E_INVALIDARG},
    {"GetSoftwareUserListNumberNull", SET(w.hotPixel->HotPixel_GetSoftwareUserListNumber(nullptr)), E_INVALIDARG},
    {"GetCameraFactoryListNumberNull", SET(w.hotPixel->HotPixel_GetCameraFactoryListNumber(nullptr)), E_INVALIDARG},
    {"GetCameraUserListNumberNull", SET(w.hotPixel->HotPixel_GetCameraUserListNumber(nullptr)), E_INVALIDARG},
    {"GetCameraUserListMaxNumberNull", SET(w.hotPixel->HotPixel_GetCameraUserListMaxNumber(nullptr)), E_INVALIDARG},
    {"GetMergedCameraListNumberNull", SET(w.hotPixel->HotPixel_GetMergedCameraListNumber(nullptr)), E_INVALIDARG},
    {"GetSoftwareUserListNull", SET(w.hotPixel->HotPixel_GetSoftwareUserList(nullptr, 2)), E_INVALIDARG},
    {"SetSoftwareUserListNull", SET(w.hotPixel->HotPixel_SetSoftwareUserList(nullptr, 0)), E_INVALIDARG},
    {"GetCameraFactoryListNull", SET(w.hotPixel->HotPixel_GetCameraFactoryList(nullptr, 2)), E_INVALIDARG},
    {"GetCameraUserListNull", SET(w.hotPixel->HotPixel_GetCameraUserList(nullptr, 2)), E_INVALIDARG},
    {"SetCameraUserListNull", SET(w.hotPixel->HotPixel_SetCameraUserList(nullptr, 0)), E_INVALIDARG},
    {"GetMergedCameraListNull", SET(w.hotPixel->HotPixel_GetMergedCameraList(nullptr, 2)), E_INVALIDARG},
    {"SaveUserListNull", SET(w.hotPixel->HotPixel_SaveUserList(nullptr)), E_INVALIDARG},
    {"LoadUserListNull", SET(w.hotPixel->HotPixel_LoadUserList(nullptr)), E_INVALIDARG},
    {"SaveUserListUnicodeNull", SET(w.hotPixel->HotPixel_SaveUserListUnicode(nullptr)), E_INVALIDARG},
    {"LoadUserListUnicodeNull", SET(w.hotPixel->HotPixel_LoadUserListUnicode(nullptr)), E_INVALIDARG},
    // The first word counts at most 0xFFFF pixels; 4 x 0xFFFFFFFF + 2 would wrap to a small size.
    {"GetCameraUserListOf0x10000", LIST_CALL(w.hotPixel->HotPixel_GetCameraUserList(o.list, 0x10000)), E_INVALIDARG},
    {"GetSoftwareUserListOfAllOnes", LIST_CALL(w.hotPixel->HotPixel_GetSoftwareUserList(o.list, 0xFFFFFFFFu)),
     E_INVALIDARG},
    {"GetMergedCameraListOf0x10000", LIST_CALL(w.hotPixel->HotPixel_GetMergedCameraList(o.list, 0x10000)),
     E_INVALIDARG},
    {"SetSoftwareUserListOf0x10000", SET(w.hotPixel->HotPixel_SetSoftwareUserList(kTwoPixels, 0x10000)), E_INVALIDARG},
    // A first word beyond the count would have the camera read past the caller's buffer.
    {"SetCameraUserListCountingMoreThanItsBuffer", SET(w.hotPixel->HotPixel_SetCameraUserList(kTwoPixels, 1)),
     E_INVALIDARG},
    {"SetSoftwareUserListCountingFewerThanItsBuffer", SET(w.hotPixel->HotPixel_SetSoftwareUserList(kTwoPixels, 3)),
     E_INVALIDARG},
};
// Rows here carry no settings and no log text, only the call and the result it must give.
INSTANTIATE_TEST_SUITE_P(HotPixel, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

// The largest list the first word can count reaches the camera with its whole size.
TEST_F(DeviceInterfacesTest, AListOf0xFFFFPixelsAsksForItsWholeSize) {
  Create();
  // The list needs 1 + 2 x 65535 = 131071 words. Filling them all with the sentinel first makes it
  // possible to tell afterwards which words the camera wrote.
  std::vector<WORD> list(TARN_HOT_PIXEL_LIST_WORDS(TARN_HOT_PIXEL_MAX_PIXELS), kWordSentinel);
  EXPECT_EQ(hotPixel->HotPixel_GetSoftwareUserList(list.data(), TARN_HOT_PIXEL_MAX_PIXELS), S_OK);
  // 4 x 65535 + 2 = 262142 bytes. The size no longer fits in 16 bits, although the pixel count
  // does: cut to a WORD it would be 65534, and this check would fail.
  EXPECT_EQ(LoggedCalls(), "tn_HotPixel(1, 33026, p, 262142)");
  // No software list has been set in this test, so the camera answers with a count of 0 in place
  // of the sentinel. The buffer's size says how much may be written, not how much is.
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], kWordSentinel) << "the camera wrote only its empty list";
}

}  // namespace
}  // namespace device_interfaces_test
