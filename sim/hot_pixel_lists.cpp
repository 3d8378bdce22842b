// The hot-pixel lists and files of tn_HotPixel, and the scenario keys of the lists a camera stores.
#include "sim/hot_pixel_lists.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "sim/controls_access.h"
#include "sim/hot_pixel_file.h"
#include "sim/parameter_file.h"
#include "sim/scenario.h"
#include "sim/wide_text.h"

namespace sim {
namespace {

constexpr UINT kNoCommand = 0;
constexpr UINT kCameraUserMax = 0x810D, kCameraUserDelete = 0x810E;
constexpr UINT kSaveNarrow = 0x8104, kLoadNarrow = 0x8105, kSaveWide = 0x8111, kLoadWide = 0x8112;
constexpr UINT kDefaultCameraUserMax = 256;

UINT Count(const std::vector<WORD>& list) { return list.empty() ? 0 : list[0]; }
// One count word plus two words per pixel: two pixels take 2 * (1 + 4) = 10 bytes, and an empty
// list still takes 2.
UINT Bytes(const std::vector<WORD>& list) { return static_cast<UINT>(sizeof(WORD) * (1 + 2 * Count(list))); }

// The readers return copies, so that the merged list, which is computed on demand and stored
// nowhere, can share their signature in the table.
std::vector<WORD> SoftwareUser(const SimCamera& camera) { return camera.controls.hotPixelUserList; }
std::vector<WORD> Factory(const SimCamera& camera) { return camera.hotPixelLists.factory; }
std::vector<WORD> CameraUser(const SimCamera& camera) { return camera.hotPixelLists.user; }
// The factory list, then the user's pixels that it lacks.
std::vector<WORD> Merged(const SimCamera& camera) {
  // The factory list must already hold its count word, since the loop increments merged[0];
  // InitHotPixelLists sees to that.
  std::vector<WORD> merged = camera.hotPixelLists.factory;
  const std::vector<WORD>& user = camera.hotPixelLists.user;
  for (UINT i = 0; i < Count(user); ++i) {
    bool known = false;
    // The factory pixels stay at the front of merged, so the factory count bounds the search. User
    // pixels are not compared with each other: one that is listed twice and missing from the
    // factory list is added twice.
    for (UINT j = 0; j < Count(camera.hotPixelLists.factory) && !known; ++j)
      known = merged[1 + 2 * j] == user[1 + 2 * i] && merged[2 + 2 * j] == user[2 + 2 * i];
    // Once the list is full, further user pixels are dropped without an error, because the WORD
    // count would wrap to 0.
    if (known || Count(merged) == kMaxHotPixels) continue;
    merged.push_back(user[1 + 2 * i]);
    merged.push_back(user[2 + 2 * i]);
    ++merged[0];
  }
  return merged;
}
// Unlike the readers above, the stores point at the camera's own vector, so that Write can replace
// it.
std::vector<WORD>* SoftwareUserStore(SimCamera& camera) { return &camera.controls.hotPixelUserList; }
std::vector<WORD>* CameraUserStore(SimCamera& camera) { return &camera.hotPixelLists.user; }
UINT NoLimit(const SimCamera&) { return kMaxHotPixels; }
UINT CameraUserLimit(const SimCamera& camera) { return camera.hotPixelLists.userMax; }

// A list's commands (kNoCommand: it has none) and where it lives.
struct ListCommands {
  const char* name;
  UINT check, count, read, write;
  std::vector<WORD> (*list)(const SimCamera&);
  // Write calls this without a null test, so a row with a null store must have kNoCommand as its
  // write command.
  std::vector<WORD>* (*store)(SimCamera&);  // null: read-only
  UINT (*limit)(const SimCamera&);
};
const ListCommands kLists[] = {
    {"software user list", 0x8100, 0x8101, 0x8102, 0x8103, &SoftwareUser, &SoftwareUserStore, &NoLimit},
    {"camera factory list", 0x8106, 0x8107, 0x8108, kNoCommand, &Factory, nullptr, &NoLimit},
    {"camera user list", 0x8109, 0x810A, 0x810B, 0x810C, &CameraUser, &CameraUserStore, &CameraUserLimit},
    {"merged camera list", kNoCommand, 0x810F, 0x8110, kNoCommand, &Merged, nullptr, &NoLimit},
};

// Without the kNoCommand test, command 0 would match the unused slots of the read-only rows.
bool Handles(const ListCommands& target, UINT command) {
  return command != kNoCommand &&
         (command == target.check || command == target.count || command == target.read || command == target.write);
}

// Every pixel inside the sensor; else the refusal's text.
bool InsideSensor(const SimCamera& camera, const WORD* words, std::string* why) {
  // Reads as many pairs as words[0] announces, so the caller must first make sure that the count
  // word and all its pairs are there. Coordinates start at 0: on a sensor 1280 wide, 1279 is the
  // last valid x.
  for (UINT i = 0; i < words[0]; ++i) {
    const WORD x = words[1 + 2 * i], y = words[2 + 2 * i];
    if (x >= camera.sensorInfo.nMaxWidth || y >= camera.sensorInfo.nMaxHeight) {
      *why = "hot pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the sensor";
      return false;
    }
  }
  return true;
}

INT Write(SimCamera& camera, const ListCommands& target, const WORD* words, UINT size) {
  // The order protects the reads: the pointer and the room for one word are checked before
  // words[0] is used, and the exact size before any pair is read. A count of 3 needs exactly 2 *
  // (1 + 6) = 14 bytes; a larger buffer is refused too.
  if (words == nullptr || size < sizeof(WORD) || size != sizeof(WORD) * (1 + 2u * words[0]))
    return Fail(camera, kInvalidParameter, std::string(target.name) + ": size does not match its count");
  if (words[0] > target.limit(camera))
    return Fail(camera, kInvalidParameter,
                std::string(target.name) + " holds at most " + std::to_string(target.limit(camera)) + " pixels");
  std::string why;
  if (!InsideSensor(camera, words, &why)) return Fail(camera, kInvalidParameter, why);
  // Replaces the whole list, and only after every check, so a refused write leaves the old one
  // intact.
  target.store(camera)->assign(words, words + 1 + 2 * words[0]);
  return kSuccess;
}

// Expects a command that Handles has matched to this row: whatever is not a check, count or read
// is taken as a write.
INT RunList(SimCamera& camera, const ListCommands& target, UINT command, void* param, UINT size) {
  const std::vector<WORD> list = target.list(camera);
  // An empty list is answered with kNoSuccess, so a client must not take that status for a broken
  // call.
  if (command == target.check)
    return Count(list) != 0 ? kSuccess : Fail(camera, kNoSuccess, std::string("no ") + target.name);
  if (command == target.count) {
    UINT* count = Param<UINT>(param, size);
    if (count == nullptr) return Fail(camera, kInvalidParameter, "the pixel count needs 4 bytes");
    *count = Count(list);
    return kSuccess;
  }
  if (command == target.read) {
    // A larger buffer is fine and only its start is written. A client can ask for the count n
    // first and then bring 2 * (1 + 2 * n) bytes.
    if (param == nullptr || size < Bytes(list))
      return Fail(camera, kInvalidParameter,
                  std::string(target.name) + ": a buffer of " + std::to_string(size) + " bytes is smaller than its " +
                      std::to_string(Bytes(list)));
    std::memcpy(param, list.data(), Bytes(list));
    return kSuccess;
  }
  return Write(camera, target, static_cast<const WORD*>(param), size);
}

// The file name of a file command: NUL-terminated, read no further than a non-zero size allows
// (size 0: to its NUL). A narrow name is in the process's ANSI code page. No name is refused: the
// simulator never asks with a dialog.
INT ChooseFile(SimCamera& camera, bool wide, const void* name, UINT size, std::wstring* path) {
  if (name == nullptr) return Fail(camera, kInvalidParameter, "no file name for the hot-pixel list");
  bool whole = false;
  if (wide) {
    // The size arrives in bytes but the reader is given characters, hence the division; an odd
    // last byte is ignored.
    whole =
        ReadWideArgument(static_cast<const wchar_t*>(name), size == 0 ? kMaxWideName : size / sizeof(wchar_t), path);
  } else {
    const char* text = static_cast<const char*>(name);
    const size_t room = size == 0 ? kMaxWideName : size;
    size_t length = 0;
    while (length < room && text[length] != '\0') ++length;
    // Stopping short of room means that a NUL was found; reaching it means that there was none.
    whole = length < room;
    // The first call only measures. The length leaves out the NUL, so the path gets none either.
    // An empty name or a failed conversion yields 0 units, and the empty path is refused below.
    const int units = whole ? MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0) : 0;
    path->assign(static_cast<size_t>(units), L'\0');
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), &(*path)[0], units);
  }
  if (!whole) return Fail(camera, kInvalidParameter, "the hot-pixel file name has no terminating NUL within its size");
  if (path->empty()) return Fail(camera, kInvalidParameter, "empty hot-pixel file name");
  return kSuccess;
}

std::string FileSource(const std::wstring& path) { return "hot-pixel file " + Utf8Of(path); }

// Files are read and written outside the library's lock, as parameter files are; the camera is
// looked up again for the result. A load checks the whole file, and every pixel against the
// sensor, before it replaces the software user list.
INT SaveFile(HCAM hCam, bool wide, const void* name, UINT size) {
  std::wstring path;
  std::string text;
  // The name is read and the list turned into text in one locked step, so later changes to the
  // list cannot mix into the file being written.
  const INT chosen = WithCamera(hCam, false, [&](SimCamera& camera) {
    const INT status = ChooseFile(camera, wide, name, size, &path);
    if (status == kSuccess) text = FormatHotPixelList(camera.controls.hotPixelUserList);
    return status;
  });
  if (chosen != kSuccess) return chosen;
  std::string why;
  if (WriteParameterFile(path, text, &why)) return kSuccess;
  // The camera is needed again only to record the failure. It is found by its handle, as a
  // reference kept from the first step could be stale once the lock was released.
  return WithCamera(hCam, false,
                    [&](SimCamera& camera) { return Fail(camera, kNoSuccess, FileSource(path) + ": " + why); });
}

INT LoadFile(HCAM hCam, bool wide, const void* name, UINT size) {
  std::wstring path;
  const INT chosen =
      WithCamera(hCam, false, [&](SimCamera& camera) { return ChooseFile(camera, wide, name, size, &path); });
  if (chosen != kSuccess) return chosen;
  std::string text, why;
  std::vector<WORD> list;
  // The && stops at the first step that fails, so why holds that step's message.
  const bool read = ReadParameterFile(path, &text, &why) && ParseHotPixelList(text, &list, &why);
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    // read must be tested first: after a failure list is still empty, without even a count word,
    // and InsideSensor would read past it. The sensor check waits until here because it needs the
    // camera.
    if (!read || !InsideSensor(camera, list.data(), &why))
      return Fail(camera, kNoSuccess, FileSource(path) + ": " + why);
    camera.controls.hotPixelUserList = std::move(list);
    return kSuccess;
  });
}

// A scenario list "x:y, x:y, ...", each pixel inside the sensor.
bool ParsePixelKey(const SimCamera& camera, const std::string& key, const std::string& text, std::vector<WORD>* list,
                   std::string* error) {
  std::vector<WORD> parsed{0};
  std::stringstream items(text);
  std::string item;
  // An empty text yields no items and so gives a valid list of no pixels.
  while (std::getline(items, item, ',')) {
    const size_t colon = item.find(':');
    long long x = -1, y = -1;
    // The missing colon is tested before the substrings are cut, and both numbers are
    // range-checked as long long before they are narrowed to WORD. The last condition keeps the
    // count from wrapping.
    if (colon == std::string::npos || !ParseInt(Trim(item.substr(0, colon)), &x) ||
        !ParseInt(Trim(item.substr(colon + 1)), &y) || x < 0 || y < 0 || x >= camera.sensorInfo.nMaxWidth ||
        y >= camera.sensorInfo.nMaxHeight || parsed[0] == kMaxHotPixels) {
      *error = "bad value for " + key + ": " + text;
      return false;
    }
    parsed.push_back(static_cast<WORD>(x));
    parsed.push_back(static_cast<WORD>(y));
    ++parsed[0];
  }
  *list = std::move(parsed);
  return true;
}

// The user limit is settled before the lists are read, because the user list is checked against
// it. A limit of 0 is accepted and leaves room for no user pixels.
bool InitHotPixelLists(SimCamera& camera, KeyValues& keys, std::string* error) {
  CameraHotPixelLists& lists = camera.hotPixelLists;
  std::string text;
  lists.userMax = kDefaultCameraUserMax;
  if (TakeKey(keys, "hot_pixel_camera_user_max", &text)) {
    long long value = 0;
    if (!ParseInt(text, &value) || value < 0 || value > kMaxHotPixels) {
      *error = "bad value for hot_pixel_camera_user_max: " + text;
      return false;
    }
    lists.userMax = static_cast<UINT>(value);
  }
  // An empty list is one zero word, not an empty vector: reading it copies that word out, and
  // Merged increments it.
  lists.factory.assign(1, 0);
  lists.user.assign(1, 0);
  if (TakeKey(keys, "hot_pixel_factory_list", &text) &&
      !ParsePixelKey(camera, "hot_pixel_factory_list", text, &lists.factory, error))
    return false;
  // The list is parsed into place first and counted afterwards: with the default limit of 256, a
  // list of 257 pixels fails here.
  if (TakeKey(keys, "hot_pixel_camera_user_list", &text) &&
      (!ParsePixelKey(camera, "hot_pixel_camera_user_list", text, &lists.user, error) ||
       Count(lists.user) > lists.userMax)) {
    // An empty *error shows that parsing succeeded and only the limit was broken. This relies on
    // *error being empty when the function is entered.
    if (error->empty()) *error = "hot_pixel_camera_user_list: more pixels than hot_pixel_camera_user_max";
    return false;
  }
  return true;
}

// The unnamed namespace lets other sources use the same name for their own registration constant.
const bool kRegistered = RegisterCameraInitialiser(&InitHotPixelLists);

}  // namespace

// The return value only says whether the command belongs here; success or failure is in *status,
// which is left untouched when the answer is false.
bool RunHotPixelListCommand(HCAM hCam, UINT command, void* param, UINT size, INT* status) {
  switch (command) {
    // File commands are served before any WithCamera call here, since SaveFile and LoadFile take
    // the lock in short steps around the file access.
    case kSaveNarrow:
    case kSaveWide:
      *status = SaveFile(hCam, command == kSaveWide, param, size);
      return true;
    case kLoadNarrow:
    case kLoadWide:
      *status = LoadFile(hCam, command == kLoadWide, param, size);
      return true;
    default:
      break;
  }
  for (const ListCommands& target : kLists) {
    if (!Handles(target, command)) continue;
    *status = WithCamera(hCam, false, [&](SimCamera& camera) { return RunList(camera, target, command, param, size); });
    return true;
  }
  // Unknown commands leave before the camera is looked up, so the caller can try them elsewhere.
  if (command != kCameraUserMax && command != kCameraUserDelete) return false;
  *status = WithCamera(hCam, false, [&](SimCamera& camera) {
    if (command == kCameraUserDelete) {
      // Keeps the zero count word that the other functions expect, and succeeds even if the list
      // was already empty.
      camera.hotPixelLists.user.assign(1, 0);
      return kSuccess;
    }
    UINT* count = Param<UINT>(param, size);
    if (count == nullptr) return Fail(camera, kInvalidParameter, "the pixel count needs 4 bytes");
    *count = camera.hotPixelLists.userMax;
    return kSuccess;
  });
  return true;
}

}  // namespace sim
