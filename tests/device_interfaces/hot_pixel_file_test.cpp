// The software user list saved to and loaded from files, by ANSI and by UTF-16 name: the file
// the simulator writes, and loads that check the whole file before the list changes.
#include <string>

#include "tests/device_interfaces/device_fixture.h"
#include "tests/support/temp_directory.h"

namespace device_interfaces_test {
namespace {

// Checks that the software user list survives a trip through a file and that a bad file cannot
// change it. Each test creates the filter, puts files into the fixture's temporary directory,
// calls save or load and then reads the list back through SoftwareList, so a result code alone
// never decides a load of good content. The list here has its count first and then the x, y pairs;
// its last pixel, 1279, 1023, sits at the edge of what a load accepts, since x 1280 is refused
// below.
WORD kThreePixels[] = {3, 1, 2, 300, 400, 1279, 1023};

// Converts in two steps: the first call only measures, and with a length of -1 the measure
// includes the terminator, so "a.txt" gives 6 bytes and a string of 5. The second call writes the
// terminator onto the string's own. A failed measure returns 0 and yields an empty string.
std::string Narrow(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(bytes > 0 ? bytes - 1 : 0), '\0');
  if (bytes > 1) WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &narrow[0], bytes, nullptr, nullptr);
  return narrow;
}

class HotPixelFileTest : public DeviceInterfacesTest {
 protected:
  std::string SoftwareList() {
    Outputs o;
    EXPECT_EQ(hotPixel->HotPixel_GetSoftwareUserList(o.list, kListPixels), S_OK);
    return ShownList(o.list);
  }

  testing_support::TempDirectory directory;
};

TEST_F(HotPixelFileTest, ASavedListLoadsBackUnderBothKindsOfName) {
  Create();
  ASSERT_EQ(hotPixel->HotPixel_SetSoftwareUserList(kThreePixels, 3), S_OK);
  const std::wstring wide = directory.File(L"h\u00f6t pixels.txt");
  ASSERT_EQ(hotPixel->HotPixel_SaveUserListUnicode(wide.c_str()), S_OK);
  EXPECT_EQ(directory.Read(L"h\u00f6t pixels.txt"),
            "# Tarn hot-pixel list: 3 pixels (x, y)\r\n1, 2\r\n300, 400\r\n1279, 1023\r\n");
  const std::string narrow = Narrow(directory.File(L"narrow.txt"));
  ASSERT_EQ(hotPixel->HotPixel_SaveUserList(narrow.c_str()), S_OK);

  ASSERT_EQ(hotPixel->HotPixel_DisableCorrection(), S_OK);
  // Even an empty list needs its count word, since a null pointer is refused. Emptying the list
  // before each load makes sure that the pixels read back came from the file and not from the
  // earlier set.
  WORD empty[] = {0};
  ASSERT_EQ(hotPixel->HotPixel_SetSoftwareUserList(empty, 0), S_OK);
  ASSERT_EQ(hotPixel->HotPixel_LoadUserListUnicode(wide.c_str()), S_OK);
  EXPECT_EQ(SoftwareList(), "3: 1,2 300,400 1279,1023");
  ASSERT_EQ(hotPixel->HotPixel_SetSoftwareUserList(empty, 0), S_OK);
  ASSERT_EQ(hotPixel->HotPixel_LoadUserList(narrow.c_str()), S_OK);
  EXPECT_EQ(SoftwareList(), "3: 1,2 300,400 1279,1023");
}

// Whatever is wrong with a file, the list stays as it was.
TEST_F(HotPixelFileTest, ALoadRefusesAFileThatIsMissingMalformedOrOutsideTheSensor) {
  Create();
  ASSERT_EQ(hotPixel->HotPixel_SetSoftwareUserList(kThreePixels, 3), S_OK);
  const struct {
    const wchar_t* name;
    const char* content;  // null: no such file
  } files[] = {
      {L"missing.txt", nullptr},
      {L"words.txt", "1, 2\r\nhot pixel\r\n"},
      {L"one-coordinate.txt", "# comment\r\n5\r\n"},
      {L"outside.txt", "1, 2\r\n1280, 5\r\n"},
      {L"negative.txt", "-1, 2\r\n"},
  };
  for (const auto& file : files) {
    // A row without content only gets a path, and nothing is written there, so the load meets a
    // file that does not exist.
    const std::wstring path = file.content ? directory.Write(file.name, file.content) : directory.File(file.name);
    EXPECT_EQ(hotPixel->HotPixel_LoadUserListUnicode(path.c_str()), E_FAIL) << testing_support::Utf8(file.name);
    EXPECT_EQ(SoftwareList(), "3: 1,2 300,400 1279,1023") << testing_support::Utf8(file.name);
  }
  EXPECT_EQ(hotPixel->HotPixel_LoadUserListUnicode(L""), E_FAIL) << "an empty name";
}

TEST_F(HotPixelFileTest, ALoadTakesCommentsBlankLinesAndHexadecimal) {
  Create();
  // The file starts with a UTF-8 byte order mark and ends its lines with a bare \n, unlike the
  // \r\n that a save writes. The # also ends the escape \xBF, which would swallow a hexadecimal
  // digit in its place. 0x10, 0x20 reads back as 16,32.
  const std::wstring path = directory.Write(L"list.txt", "\xEF\xBB\xBF# two pixels\n\n0x10, 0x20\n  7 , 9  \n");
  ASSERT_EQ(hotPixel->HotPixel_LoadUserListUnicode(path.c_str()), S_OK);
  EXPECT_EQ(SoftwareList(), "2: 16,32 7,9");
}

}  // namespace
}  // namespace device_interfaces_test
