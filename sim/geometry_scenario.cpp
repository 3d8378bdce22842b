// Scenario keys of the geometry family (listed in sim/README.md).
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "sim/geometry_rules.h"
#include "sim/scenario.h"

namespace sim {
namespace {

// A camera with this SensorID starts with arbitrary_aoi at "no" instead of "yes"; the key can
// still override it.
constexpr WORD kFormatsOnlySensor = 523;

// A parser for one key; false when the value cannot be used.
class KeyReader {
 public:
  // Both arguments must outlive the reader, which keeps a reference and a pointer, and error must
  // not be null because Bad writes through it unchecked.
  KeyReader(KeyValues& keys, std::string* error) : m_keys(keys), m_error(error) {}

  // An absent key returns true and leaves *out alone, so whatever the caller's field already holds
  // is the default. False therefore means that the key was present but unusable. Both bounds are
  // inclusive.
  bool Int(const char* key, INT min, INT max, INT* out) {
    std::string value;
    long long number = 0;
    if (!TakeKey(m_keys, key, &value)) return true;
    // The range is tested on the long long before the cast, so a huge number cannot wrap into a
    // valid INT.
    if (ParseInt(value, &number) && number >= min && number <= max) {
      *out = static_cast<INT>(number);
      return true;
    }
    return Bad(key, value);
  }

  bool Double(const char* key, double min, double max, double* out) {
    std::string value;
    double number = 0.0;
    if (!TakeKey(m_keys, key, &value)) return true;
    // NaN fails both comparisons, so it is refused even if the parser accepts it.
    if (ParseDouble(value, &number) && number >= min && number <= max) {
      *out = number;
      return true;
    }
    return Bad(key, value);
  }

  // "W x H" with positive parts, as in "32x4".
  bool Size(const char* key, INT* first, INT* second) {
    std::string value;
    if (!TakeKey(m_keys, key, &value)) return true;
    int a = 0, b = 0;
    char extra = 0;
    // The trailing %c detects leftover text: "32x4" fills two fields and passes, while "32x4x"
    // fills three and is refused.
    if (std::sscanf(value.c_str(), "%dx%d%c", &a, &b, &extra) == 2 && a > 0 && b > 0) {
      *first = a;
      *second = b;
      return true;
    }
    return Bad(key, value);
  }

  // Here true means that the key was present, unlike the typed readers, whose true also covers an
  // absent key.
  bool Take(const char* key, std::string* value) { return TakeKey(m_keys, key, value); }

  bool Bad(const char* key, const std::string& value) {
    *m_error = std::string("bad value for ") + key + ": " + value;
    return false;
  }

 private:
  KeyValues& m_keys;
  std::string* m_error;
};

// "id:WxH[:capture modes]" entries, comma separated.
bool ParseFormats(SimCamera& camera, const std::string& text, std::string* error) {
  // Entries gather in a local vector, so a bad one leaves the camera's formats as they were.
  std::vector<TN_IMAGE_FORMAT_INFO> formats;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    int id = 0, width = 0, height = 0;
    // Stays in force when an entry names no capture modes, since sscanf then never writes it.
    unsigned modes = 0x13;
    char extra = 0;
    // "20:640x480" fills three fields and "20:640x480:0x1" four; %i takes the modes in decimal or
    // 0x form. Non-blank text after the modes fills a fifth field, which the test below refuses.
    int fields = std::sscanf(item.c_str(), " %d:%dx%d:%i %c", &id, &width, &height, &modes, &extra);
    std::string why = "bad image format entry";
    TN_RECT aoi = {0, 0, width, height};
    if ((fields == 3 || fields == 4) && id > 0 && CheckImageAoi(camera, aoi, &why)) {
      formats.push_back(MakeImageFormat(camera, id, static_cast<UINT>(width), static_cast<UINT>(height), modes));
      continue;
    }
    *error = "image_formats: " + why + ": " + item;
    return false;
  }
  camera.geometry.formats = formats;
  return true;
}

// The order of the keys matters: sizes and the clock range come first, then the state derived from
// them, and last the formats, which are checked against the camera. The first bad key ends the run
// with *error set, and fields set before it keep their new values.
bool InitGeometry(SimCamera& camera, KeyValues& keys, std::string* error) {
  GeometryModel& g = camera.geometry;
  KeyReader read(keys, error);
  std::string value;
  if (!read.Size("min_size", &g.minWidth, &g.minHeight) || !read.Size("size_increment", &g.widthInc, &g.heightInc) ||
      !read.Size("pos_increment", &g.posIncX, &g.posIncY))
    return false;
  // Runs even without a min_size key, so the model's default minimum must fit the sensor too.
  if (g.minWidth > static_cast<INT>(camera.sensorInfo.nMaxWidth) ||
      g.minHeight > static_cast<INT>(camera.sensorInfo.nMaxHeight)) {
    *error = "min_size larger than the sensor";
    return false;
  }

  if (!read.Int("subsampling_modes", 0, 0x3FFF, &g.subsamplingModes) ||
      !read.Int("binning_modes", 0, 0x3FFF, &g.binningModes) ||
      !read.Int("subsampling_type", 0, 0xFFFF, &g.subsamplingType) ||
      !read.Int("binning_type", 0, 0xFFFF, &g.binningType))
    return false;

  if (read.Take("sensor_scaler", &value) && value != "no") {
    double min = 0, max = 0, step = 0;
    char extra = 0;
    if (std::sscanf(value.c_str(), "%lf:%lf:%lf%c", &min, &max, &step, &extra) != 3 || min < 1.0 || max <= min ||
        step <= 0.0)
      return read.Bad("sensor_scaler", value);
    g.hasScaler = true;
    // Adding 0.5 before the cast rounds to the nearest step count, so a quotient just under a
    // whole number loses no step: "1:4:0.25" gives 12.5, cut to 12.
    g.scaler.numberOfSteps = static_cast<INT>((max - min) / step + 0.5);
    g.scaler.factorIncrement = step;
    g.scaler.minFactor = min;
    g.scaler.maxFactor = max;
    g.scaler.currentFactor = 1.0;
    g.scaler.supportedModes = 3;
  }

  if (read.Take("pixel_clock_range", &value)) {
    int min = 0, max = 0;
    char extra = 0;
    if (std::sscanf(value.c_str(), "%d:%d%c", &min, &max, &extra) != 2 || min < 1 || max < min)
      return read.Bad("pixel_clock_range", value);
    g.pixelClockMin = min;
    g.pixelClockMax = max;
  }
  // Pulls the default into a range that may just have changed: with 10:30, a default of 40 becomes
  // 30. The pixel_clock key may be absent, so this cannot be left to its range check.
  g.pixelClockDefault = std::min(g.pixelClockMax, std::max(g.pixelClockMin, g.pixelClockDefault));
  if (!read.Int("pixel_clock", g.pixelClockMin, g.pixelClockMax, &g.pixelClockDefault) ||
      !read.Double("frame_rate", 0.0, 1000.0, &g.defaultFrameRate) ||
      !read.Double("exposure", 0.0, 100000.0, &g.defaultExposureMs))
    return false;

  // Start with the whole sensor, the default clock and the default timing.
  camera.pixelClock = g.pixelClockDefault;
  camera.aoi = {0, 0, MaxImageWidth(camera), MaxImageHeight(camera)};
  g.autoBrightnessAoi = camera.aoi;
  g.autoWbAoi = camera.aoi;
  // A frame_rate of 0 is accepted and means that no rate was chosen; a huge request then stands in
  // for it.
  camera.frameRate = g.defaultFrameRate > 0.0 ? g.defaultFrameRate : 1e9;
  Retime(camera, camera.frameRate, g.defaultExposureMs);

  if (read.Take("idle_fps", &value)) {
    if (value != "set_rate" && value != "zero") return read.Bad("idle_fps", value);
    g.idleFpsZero = value == "zero";
  }

  bool formatsOnly = camera.sensorInfo.SensorID == kFormatsOnlySensor;
  // The sensor's default is set before the key is read, so an explicit value wins.
  g.arbitraryAoi = formatsOnly ? ArbitraryAoi::kNo : ArbitraryAoi::kYes;
  if (read.Take("arbitrary_aoi", &value)) {
    if (value == "yes")
      g.arbitraryAoi = ArbitraryAoi::kYes;
    else if (value == "no")
      g.arbitraryAoi = ArbitraryAoi::kNo;
    else if (value == "unknown")
      g.arbitraryAoi = ArbitraryAoi::kUnknownQuery;
    else
      return read.Bad("arbitrary_aoi", value);
  }
  // The order of the test matters: value may still hold an earlier key's text, so it is compared
  // only once Take has filled it.
  if (!read.Take("image_formats", &value) || value == "standard")
    g.formats = StandardImageFormats(camera);
  else if (value == "none")
    g.formats.clear();
  else if (!ParseFormats(camera, value, error))
    return false;
  return true;
}

// Initialising this constant makes the registration call during static initialisation, so no other
// code has to name InitGeometry.
const bool kRegistered = RegisterCameraInitialiser(&InitGeometry);

}  // namespace
}  // namespace sim
