/*
 * Turns scenario text into a library version, a start-up setting and a list of cameras.
 * ParseScenario first sorts the lines into one key map for the library and one per camera, then
 * BuildCamera passes each camera's map through InitIdentity and the registered initialisers. Each
 * step removes the keys it understands, so whatever remains at the end is an unknown key and an
 * error. Failures travel up as false or null with a message, to which ParseScenario adds the line.
 */
#include "sim/scenario.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

namespace sim {
namespace {

// The start-up settings of tn_Configuration command 10: 0 none, 1 and 2 the camera's stored set.
constexpr long long kMaxStartupParameterSet = 2;

// A static inside a function is built on first use, so registrations made while other source files
// initialise their globals find a constructed list, whatever order those files start in.
std::vector<CameraInitialiser>& Initialisers() {
  static std::vector<CameraInitialiser> list;
  return list;
}

bool ParseVersion(const std::string& text, DWORD* version) {
  long long value = 0;
  if (text.find('.') == std::string::npos) {
    // Without a dot the text is the packed number itself, so 0x04000000 means the same as 4.0.0.
    if (!ParseInt(text, &value) || value < 0 || value > 0xFFFFFFFFLL) return false;
    *version = static_cast<DWORD>(value);
    return true;
  }
  // "major.minor.build"
  unsigned major = 0, minor = 0, build = 0;
  char extra = 0;
  // The trailing %c catches leftover text: "4.0.0x" fills four fields and is refused. Two fields
  // are enough, and build then stays 0, so "4.1" packs to 0x04010000.
  int fields = std::sscanf(text.c_str(), "%u.%u.%u%c", &major, &minor, &build, &extra);
  if (fields < 2 || fields > 3 || major > 255 || minor > 255 || build > 0xFFFF) return false;
  *version = (major << 24) | (minor << 16) | build;
  return true;
}

// "master,red:2,...": the gain channels the sensor record marks, each with flag 1 or the non-zero
// value after its colon (sensors mark a channel with any non-zero value).
bool ParseGainChannels(const std::string& text, TN_SENSORINFO* sensor, std::string* error) {
  const std::pair<const char*, DWORD TN_SENSORINFO::*> channels[] = {{"master", &TN_SENSORINFO::bMasterGain},
                                                                     {"red", &TN_SENSORINFO::bRGain},
                                                                     {"green", &TN_SENSORINFO::bGGain},
                                                                     {"blue", &TN_SENSORINFO::bBGain}};
  std::stringstream list(text);
  std::string entry;
  while (std::getline(list, entry, ',')) {
    entry = Trim(entry);
    if (entry == "none" || entry.empty()) continue;
    const size_t colon = entry.find(':');
    // Without a colon, substr takes the whole entry and the flag stays 1. "master,red:2" thus sets
    // bMasterGain to 1 and bRGain to 2 and leaves the other channels as they were.
    const std::string name = Trim(entry.substr(0, colon));
    long long flag = 1;
    if (colon != std::string::npos &&
        (!ParseInt(Trim(entry.substr(colon + 1)), &flag) || flag < 1 || flag > 0xFFFFFFFFLL)) {
      *error = "bad gain channel flag: " + entry;
      return false;
    }
    bool known = false;
    for (const auto& channel : channels)
      if (name == channel.first) {
        sensor->*channel.second = static_cast<DWORD>(flag);
        known = true;
      }
    if (!known) {
      *error = "unknown gain channel: " + entry;
      return false;
    }
  }
  return true;
}

// Identity keys every camera has.
bool InitIdentity(SimCamera& camera, KeyValues& keys, std::string* error) {
  std::string value;
  long long number = 0;
  // Leaves its result in number, which the next call overwrites, so each value must be stored
  // before another key is taken. An absent key yields the fallback, which is not range-checked; a
  // present one must parse and lie within min and max.
  auto takeInt = [&](const char* key, long long min, long long max, long long fallback) -> bool {
    number = fallback;
    if (!TakeKey(keys, key, &value)) return true;
    if (ParseInt(value, &number) && number >= min && number <= max) return true;
    *error = std::string("bad value for ") + key + ": " + value;
    return false;
  };
  if (!takeInt("camera_id", 0, 254, 1)) return false;
  camera.cameraId = static_cast<DWORD>(number);
  // Device ids start at 1, so a camera id of 0 cannot serve as the fallback.
  if (!takeInt("device_id", 1, 0x7FFF, camera.cameraId ? camera.cameraId : 1)) return false;
  camera.deviceId = static_cast<DWORD>(number);

  // The default serial follows the device id: device 1 gets 4010000001.
  camera.serial = TakeKey(keys, "serial", &value) ? value : "40" + std::to_string(10000000 + camera.deviceId);
  if (camera.serial.size() > 15) {
    *error = "serial number longer than 15 characters: " + camera.serial;
    return false;
  }
  camera.model = TakeKey(keys, "model", &value) ? value : "TN-1300C";
  if (camera.model.size() > 31) {
    *error = "model name longer than 31 characters: " + camera.model;
    return false;
  }

  bool mono = false;
  if (TakeKey(keys, "color", &value)) {
    if (value == "mono")
      mono = true;
    else if (value != "color") {
      *error = "color must be color or mono: " + value;
      return false;
    }
  }
  // The sensor id, name and gain defaults depend on mono, so the colour key has to be read before
  // them.
  TN_SENSORINFO& sensor = camera.sensorInfo;
  if (!takeInt("sensor_id", 1, 0xFFFF, mono ? 0x21 : 0x20)) return false;
  sensor.SensorID = static_cast<WORD>(number);
  // A name that fills the record's field has no terminating NUL there, as a camera may deliver it.
  std::string sensorName = TakeKey(keys, "sensor_name", &value) ? value : (mono ? "SIM1300M" : "SIM1300C");
  if (sensorName.size() > sizeof(sensor.strSensorName)) {
    *error = "sensor name longer than 32 characters: " + sensorName;
    return false;
  }
  std::memcpy(sensor.strSensorName, sensorName.data(), sensorName.size());
  sensor.nColorMode = mono ? 1 : 2;
  if (!takeInt("max_width", 16, 16384, 1280)) return false;
  sensor.nMaxWidth = static_cast<DWORD>(number);
  if (!takeInt("max_height", 4, 16384, 1024)) return false;
  sensor.nMaxHeight = static_cast<DWORD>(number);

  std::string gains = TakeKey(keys, "gains", &value) ? value : (mono ? "master" : "master,red,green,blue");
  if (!ParseGainChannels(gains, &sensor, error)) return false;

  TN_CAMINFO& info = camera.cameraInfo;
  std::strncpy(info.SerNo, camera.serial.c_str(), sizeof(info.SerNo) - 1);
  std::string vendor = TakeKey(keys, "vendor", &value) ? value : "Norvik Imaging";
  // A vendor name that is too long is cut, not refused. strncpy stops one byte short of the field
  // and leaves that last byte untouched, so the terminator then depends on the record having been
  // zeroed.
  std::strncpy(info.ID, vendor.c_str(), sizeof(info.ID) - 1);
  std::strncpy(info.Version, "V1.00", sizeof(info.Version) - 1);
  std::strncpy(info.Date, "01.01.2026", sizeof(info.Date) - 1);
  info.Select = static_cast<BYTE>(camera.cameraId ? camera.cameraId : 1);
  info.Type = 64;  // USB camera

  camera.aoi = {0, 0, static_cast<INT>(sensor.nMaxWidth), static_cast<INT>(sensor.nMaxHeight)};
  camera.colorMode = mono ? 6 : 0;  // 8-bit grey or 32-bit RGB
  return true;
}

}  // namespace

std::string Trim(const std::string& text) {
  // The carriage return counts as blank because getline leaves it on lines that end in CR LF.
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

TextLine SplitTextLine(std::string line, std::string* key, std::string* value) {
  // The comment is cut before anything else, so a value cannot contain '#'. It can contain '=',
  // because only the first one splits: "model = a=b" gives the value "a=b".
  size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  line = Trim(line);
  if (line.empty()) return TextLine::kBlank;
  size_t equals = line.find('=');
  if (equals == std::string::npos) {
    *key = line;
    return TextLine::kOther;
  }
  *key = Trim(line.substr(0, equals));
  *value = Trim(line.substr(equals + 1));
  return TextLine::kKeyValue;
}

// The constant result lets a source file register from the initialiser of a global. The order
// between source files is not fixed, so no initialiser may rely on another having run.
bool RegisterCameraInitialiser(CameraInitialiser initialiser) {
  Initialisers().push_back(initialiser);
  return true;
}

bool ParseInt(const std::string& text, long long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // Base 0 takes 0x as hexadecimal and a leading 0 as octal, so "010" reads as 8. A number too
  // large for the type comes back as its limit, which the callers' range checks have to reject.
  long long parsed = std::strtoll(text.c_str(), &end, 0);
  if (end == nullptr || *end != '\0') return false;
  *value = parsed;
  return true;
}

bool ParseDouble(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod also accepts "inf" and "nan", so a caller that needs a finite number must check for it.
  double parsed = std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0') return false;
  *value = parsed;
  return true;
}

bool ParseBool(const std::string& text, bool* value) {
  if (text == "1" || text == "yes" || text == "true" || text == "on")
    *value = true;
  else if (text == "0" || text == "no" || text == "false" || text == "off")
    *value = false;
  else
    return false;
  return true;
}

// When the key is absent, *value keeps what it held, so callers must look at the result before
// using it.
bool TakeKey(KeyValues& keys, const char* key, std::string* value) {
  auto found = keys.find(key);
  if (found == keys.end()) return false;
  *value = found->second;
  keys.erase(found);
  return true;
}

// Takes the keys by value, because the initialisers consume them and the caller's map must stay
// whole.
std::unique_ptr<SimCamera> BuildCamera(KeyValues keys, std::string* error) {
  auto camera = std::make_unique<SimCamera>();
  // Identity comes first: the initialisers derive their defaults from the sensor size and colour
  // it sets.
  if (!InitIdentity(*camera, keys, error)) return nullptr;
  for (CameraInitialiser initialiser : Initialisers())
    if (!initialiser(*camera, keys, error)) return nullptr;
  if (!keys.empty()) {
    *error = "unknown camera key: " + keys.begin()->first;
    return nullptr;
  }
  // Taken last, so that the defaults include what the scenario keys changed.
  camera->defaults = camera->Configuration();
  return camera;
}

bool ParseScenario(const std::string& text, Scenario* scenario, std::string* error) {
  // Everything is collected here and moved out only at the end, so a failed parse leaves *scenario
  // untouched.
  Scenario parsed;
  KeyValues library;
  std::vector<KeyValues> cameras;
  std::vector<int> cameraLines;
  std::stringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::string key, value;
    const TextLine kind = SplitTextLine(line, &key, &value);
    if (kind == TextLine::kBlank) continue;
    if (kind == TextLine::kOther && key == "[camera]") {
      // The two vectors grow together, so cameraLines[i] is the heading line of cameras[i] when an
      // error is reported below.
      cameras.emplace_back();
      cameraLines.push_back(lineNumber);
      continue;
    }
    if (kind == TextLine::kOther) {
      *error = "line " + std::to_string(lineNumber) + ": expected key = value or [camera]";
      return false;
    }
    KeyValues& target = cameras.empty() ? library : cameras.back();
    // emplace does not overwrite, so its false result reveals a key repeated within the same
    // section. The same key in another camera's section is fine.
    if (key.empty() || !target.emplace(key, value).second) {
      *error = "line " + std::to_string(lineNumber) + ": empty or repeated key " + key;
      return false;
    }
  }
  std::string value;
  if (TakeKey(library, "version", &value) && !ParseVersion(value, &parsed.version)) {
    *error = "bad library version: " + value;
    return false;
  }
  long long startup = 0;
  if (TakeKey(library, "startup_parameter_set", &value) &&
      (!ParseInt(value, &startup) || startup < 0 || startup > kMaxStartupParameterSet)) {
    *error = "bad value for startup_parameter_set (0 to 2): " + value;
    return false;
  }
  parsed.startupParameterSet = static_cast<UINT>(startup);
  if (!library.empty()) {
    *error = "unknown library key: " + library.begin()->first;
    return false;
  }
  for (size_t i = 0; i < cameras.size(); ++i) {
    std::string cameraError;
    std::unique_ptr<SimCamera> camera = BuildCamera(cameras[i], &cameraError);
    if (!camera) {
      *error = "camera at line " + std::to_string(cameraLines[i]) + ": " + cameraError;
      return false;
    }
    parsed.cameras.push_back(std::move(camera));
  }
  *scenario = std::move(parsed);
  return true;
}

// Goes through ParseScenario like any file, so it must stay valid scenario text. Keys it omits,
// such as the sensor size, take their defaults from InitIdentity.
const char* DefaultScenarioText() {
  return "version = 4.0.0\n"
         "[camera]\n"
         "camera_id = 1\n"
         "device_id = 1\n"
         "serial = 4102000001\n"
         "model = TN-1300C\n"
         "color = color\n"
         "[camera]\n"
         "camera_id = 2\n"
         "device_id = 2\n"
         "serial = 4102000002\n"
         "model = TN-1300M\n"
         "color = mono\n";
}

}  // namespace sim
