// Member helpers of CTarn (included inside the class) for the automatic features and the
// command-style feature families.

// --- automatic features: "tn_GetAutoInfo" and "tn_SetAutoParameter" ---
static constexpr DWORD kAutoInfoVersion = 0x02010005;

// The automatic-feature record, read afresh: false without a camera, with a library older than
// minVersion (no library call then) or when the read fails.
bool ReadAutoInfo(TN_AUTO_INFO* info, DWORD minVersion = kAutoInfoVersion) const;
// The bits of one record field that are also in mask; 0 when the record cannot be read.
DWORD AutoInfoBits(DWORD TN_AUTO_INFO::*field, DWORD mask, DWORD minVersion = kAutoInfoVersion) const;
bool AutoGate(DWORD capability) const { return AutoInfoBits(&TN_AUTO_INFO::AutoAbility, capability) != 0; }

// One parameter call; a pointer the code does not use is null. noCamera without a camera.
int AutoCall(INT code, double* value1, double* value2 = nullptr, int noCamera = 1) const {
  return m_hCam ? Invoke(&TnEntryPoints::tn_SetAutoParameter, code, value1, value2) : noCamera;
}
int SetAutoValue(INT code, double value, int noCamera = 1) const { return AutoCall(code, &value, nullptr, noCamera); }
int SetAutoSwitch(INT code, bool on) const { return SetAutoValue(code, on ? 1.0 : 0.0); }
// A switch reads as on when the answer is exactly 1.0, or with anyNonZero when it is not 0.0.
bool AutoSwitchOn(INT code, bool anyNonZero = false) const {
  double answer = 0.0;
  if (!m_hCam || AutoCall(code, &answer) != 0) return false;
  return anyNonZero ? answer != 0.0 : answer == 1.0;
}
// One read of value1 and value2: the status (1 without a camera); the answers the caller asked
// for are written only on status 0.
int AutoRead(INT code, double* value1, double* value2 = nullptr) const {
  double answers[2] = {0.0, 0.0};
  const int status = AutoCall(code, &answers[0], &answers[1]);
  if (status == 0) {
    Store(value1, answers[0]);
    Store(value2, answers[1]);
  }
  return status;
}
// The same for integer values, truncated toward zero.
int AutoReadInts(INT code, INT* value1, INT* value2 = nullptr) const {
  double answers[2] = {0.0, 0.0};
  const int status = AutoRead(code, &answers[0], &answers[1]);
  if (status == 0) {
    Store(value1, static_cast<INT>(answers[0]));
    Store(value2, static_cast<INT>(answers[1]));
  }
  return status;
}
// An integer or double answer (value1 or value2); failure when the camera is closed or the call fails.
double AutoAnswer(INT code, bool second, double failure) const {
  double answers[2] = {0.0, 0.0};
  if (AutoRead(code, &answers[0], &answers[1]) != 0) return failure;
  return answers[second ? 1 : 0];
}
int AutoInt(INT code, bool second = false) const { return static_cast<int>(AutoAnswer(code, second, -1.0)); }

// Gated set and get: 1 without a camera, 155 when the gate is closed. The getter writes *out
// only on status 0.
int GatedAutoSet(bool allowed, INT code, double value) const {
  if (!m_hCam) return 1;
  return allowed ? SetAutoValue(code, value) : kTnNotSupportedCode;
}
int GatedAutoSwitch(bool allowed, INT code, bool on) const { return GatedAutoSet(allowed, code, on ? 1.0 : 0.0); }
int GatedAutoGet(bool allowed, INT code, INT* out) const {
  if (!m_hCam) return 1;
  if (!allowed) return kTnNotSupportedCode;
  double answer = 0.0;
  int status = AutoCall(code, &answer);
  if (status == 0 && out) *out = static_cast<INT>(answer);
  return status;
}
// The same for a double output that is set to 0.0 once the gate has passed.
int GatedAutoGetDouble(bool allowed, INT code, double* out) const {
  if (!m_hCam) return 1;
  if (!allowed) return kTnNotSupportedCode;
  double answer = 0.0;
  if (out) *out = 0.0;
  int status = AutoCall(code, &answer);
  if (status == 0 && out) *out = answer;
  return status;
}
// A supported-mode mask of the record (read again) behind the gate "gate field has a bit of
// gateMask": *out is 0 once the gate passed and the mask on status 0.
int AutoModeMask(DWORD TN_AUTO_INFO::*gate, DWORD gateMask, DWORD TN_AUTO_INFO::*field, INT* out) const;

// --- command-style feature families ---
// The family's support check; false without a camera and without a library call when the
// version is too old.
bool Supports(const TnCommandFamily& family) const;
// The support check, then the command: 1 without a camera, 155 when the check fails.
int FeatureRaw(const TnCommandFamily& family, UINT command, void* record, UINT size) const {
  if (!m_hCam) return 1;
  return Supports(family) ? CommandRaw(family.entry, command, record, size) : kTnNotSupportedCode;
}
int FeatureAction(const TnCommandFamily& family, UINT command) const { return FeatureRaw(family, command, nullptr, 0); }
template <class T>
int FeatureSet(const TnCommandFamily& family, UINT command, T value) const {
  return FeatureRaw(family, command, &value, static_cast<UINT>(sizeof(T)));
}
// Writes *out only on status 0; with zeroFirst it is cleared before anything else.
template <class T>
int FeatureGet(const TnCommandFamily& family, UINT command, T* out, bool zeroFirst = false) const {
  if (zeroFirst && out) *out = T();
  T value = T();
  int status = FeatureRaw(family, command, &value, static_cast<UINT>(sizeof(T)));
  if (status == 0 && out) *out = value;
  return status;
}
// An on/off answer: the camera is open, the check passes, the command succeeds and answers not 0.
bool FeatureFlag(const TnCommandFamily& family, UINT command) const {
  INT value = 0;
  return FeatureGet(family, command, &value) == 0 && value != 0;
}
// Values read one command each, from firstCommand on, after one support check; every output is
// cleared first and the first non-zero status ends the chain.
int FeatureChain(const TnCommandFamily& family, UINT firstCommand, std::initializer_list<INT*> outputs) const;
// Zone records: a rectangle exchanged as a RECT (exclusive right and bottom), a pair as a POINT.
int FeatureGetRect(const TnCommandFamily& family, UINT command, RECT* rect) const {
  TN_RECT zone = {};
  int status = FeatureGet(family, command, &zone);
  if (status == 0 && rect) *rect = {zone.s32X, zone.s32Y, zone.s32X + zone.s32Width, zone.s32Y + zone.s32Height};
  return status;
}
int FeatureSetRect(const TnCommandFamily& family, UINT command, const RECT& rect) const {
  TN_RECT zone = {static_cast<INT>(rect.left), static_cast<INT>(rect.top), static_cast<INT>(rect.right - rect.left),
                  static_cast<INT>(rect.bottom - rect.top)};
  return FeatureSet(family, command, zone);
}
int FeatureGetPair(const TnCommandFamily& family, UINT command, POINT* pair) const {
  TN_POINT record = {};
  int status = FeatureGet(family, command, &record);
  if (status == 0 && pair) *pair = {record.s32X, record.s32Y};
  return status;
}
// A list of count 4-byte weights; a negative count, or one too large for any zone, gives -1.
int FeatureWeights(const TnCommandFamily& family, UINT command, INT count, INT* weights) const {
  constexpr INT kMaxWeights = 0x10000;
  if (count < 0 || count > kMaxWeights) return -1;
  return FeatureRaw(family, command, weights, static_cast<UINT>(count) * static_cast<UINT>(sizeof(INT)));
}
