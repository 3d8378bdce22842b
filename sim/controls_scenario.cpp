// Scenario keys of the controls family (documented in sim/README.md).
#include <sstream>

#include "sim/scenario.h"

namespace sim {
namespace {

// Cameras with one of these sensor ids take kInputOutputSensorLines as their default for
// gpio_lines.
constexpr WORD kInputOutputSensors[] = {50, 51};
constexpr INT kInputOutputSensorLines = 0x3;

// Reads the controls keys of one camera section; the first bad value stops with a message.
class KeyReader {
 public:
  // Keeps references to the keys and the error text, so both must outlive the reader.
  KeyReader(KeyValues& keys, std::string* error) : m_keys(keys), m_error(error) {}
  bool ok() const { return m_ok; }

  // A missing key gives the fallback, which is not checked against the range. After a bad value,
  // later reads skip their keys and return their fallbacks, so callers can read everything in a
  // row and test ok() once at the end.
  INT Int(const char* key, long long min, long long max, long long fallback) {
    std::string text;
    long long value = fallback;
    if (m_ok && TakeKey(m_keys, key, &text) && (!ParseInt(text, &value) || value < min || value > max)) Bad(key, text);
    return static_cast<INT>(value);
  }

  bool Bool(const char* key, bool fallback) {
    std::string text;
    bool value = fallback;
    if (m_ok && TakeKey(m_keys, key, &text) && !ParseBool(text, &value)) Bad(key, text);
    return value;
  }

  // Four comma-separated values for master, red, green and blue.
  void Channels(const char* key, long long min, long long max, INT* values) {
    std::string text;
    if (!m_ok || !TakeKey(m_keys, key, &text)) return;
    std::stringstream list(text);
    std::string item;
    // Collected here first, so that a bad list leaves the caller's values as they were. With
    // "1,2,300,4" and a maximum of 100, the third item fails and none of the four is stored.
    INT parsed[4];
    int count = 0;
    long long value = 0;
    while (std::getline(list, item, ',')) {
      if (count == 4 || !ParseInt(Trim(item), &value) || value < min || value > max) return Bad(key, text);
      parsed[count++] = static_cast<INT>(value);
    }
    // Catches short lists such as "1,2,3"; a fifth item is already refused inside the loop.
    if (count != 4) return Bad(key, text);
    for (int i = 0; i < 4; ++i) values[i] = parsed[i];
  }

 private:
  static std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    // An item of blanks only must be caught here, because substr would throw for a start of npos.
    // It becomes an empty string for ParseInt to judge.
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
  }
  void Bad(const char* key, const std::string& text) {
    *m_error = std::string("bad value for ") + key + ": " + text;
    // Stops all further reads, which also keeps the first message from being overwritten.
    m_ok = false;
  }

  KeyValues& m_keys;
  std::string* m_error;
  bool m_ok = true;
};

// Fills the controls model of a new camera from its keys. Order matters: built-in defaults are set
// before the keys that override them, and current settings are derived after the keys they depend
// on.
bool InitControls(SimCamera& camera, KeyValues& keys, std::string* error) {
  ControlsModel& model = camera.controls;
  const bool color = camera.IsColor();
  bool ioSensor = false;
  for (WORD id : kInputOutputSensors) ioSensor = ioSensor || camera.sensorInfo.SensorID == id;
  KeyReader read(keys, error);

  if (color) {
    const INT colorDefaults[4] = {0, 8, 0, 12};
    for (int i = 0; i < 4; ++i) model.defaultGains[i] = colorDefaults[i];
  }
  // Without this key the array keeps what it held: 0, 8, 0, 12 for a colour camera, or the model's
  // initial values for others.
  read.Channels("default_gains", 0, 100, model.defaultGains);
  read.Channels("gain_factor_max", 101, 1000, model.maxGainFactor);
  for (int i = 0; i < 4; ++i) camera.gains[i] = model.defaultGains[i];
  model.gainBoostSupported = read.Bool("gain_boost", true);

  model.blackLevelCaps = read.Int("black_level_caps", 0, 0xFFFF, 0x21);
  model.defaultBlackLevelOffset = model.blackLevelOffset = read.Int("black_level_offset", 0, 255, 0);
  // Bit 0 of the capabilities decides the starting mode: the default 0x21 has it set and gives 1,
  // while 0x20 would give 0.
  model.blackLevelMode = (model.blackLevelCaps & 1) ? 1 : 0;
  model.hardwareGammaSupported = read.Bool("hardware_gamma", true);
  model.colorCorrectionModes = read.Int("color_correction", 0, 0xFF, color ? 0x7 : 0);
  model.colorCorrection = model.colorCorrectionModes & 1;
  model.ropEffectsSupported = read.Int("rop_effects", 0, 0xFFFF, 8 | 64);
  model.colorConverters = read.Int("color_converters", 0, 0xFF, color ? 0x2 | 0x8 : 0x2);
  model.lutSupported = read.Bool("camera_lut", true);
  // Starts each channel as a straight line from 0.0 at the first entry to 1.0 at the last.
  for (int channel = 0; channel < 3; ++channel)
    for (int i = 0; i < kLutEntries; ++i) model.lut[channel][i] = static_cast<double>(i) / (kLutEntries - 1);
  model.hotPixelModes = static_cast<UINT>(read.Int("hot_pixel_modes", 0, 0xF, 0x7));
  // Starts with mode 2 if the camera supports it, else 0: the default 0x7 gives 2, and 0x5 gives
  // 0.
  model.hotPixelMode = model.hotPixelModes & 0x2;
  model.hotPixelUserList.assign(1, 0);
  model.deviceFeatures = static_cast<UINT>(read.Int("device_features", 0, 0x7FFF, 0x7FFF));

  model.triggerModes = read.Int("trigger_modes", 0, 0xFFFF, 0x1000 | 0x1 | 0x2 | 0x8 | 0x10 | 0x20);
  model.triggerInput = read.Int("trigger_input", 0, 1, 0);
  model.flashGpioPorts = read.Int("flash_gpio_ports", 0, 0xFF00, 0);
  model.ioInputs = read.Int("io_inputs", 0, 0xFF, 0);
  model.ioOutputs = read.Int("io_outputs", 0, 0xFF, 0);
  // Read after io_inputs and io_outputs because they form its fallback: inputs 0x1 and outputs 0x4
  // give 0x5, unless the sensor is a listed one or the key is given.
  model.gpioLines =
      read.Int("gpio_lines", 0, 0xFF, ioSensor ? kInputOutputSensorLines : model.ioInputs | model.ioOutputs);
  return read.ok();
}

// The constant exists so that the registration runs during static initialisation.
const bool kRegistered = RegisterCameraInitialiser(&InitControls);

}  // namespace
}  // namespace sim
