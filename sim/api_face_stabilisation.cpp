// "tn_FaceDetection" and "tn_ImageStabilization".
#include <algorithm>
#include <cstddef>

#include "sim/feature_record.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// Both entry points wrap the caller's pointer and size in a CommandRecord and go through
// WithFeature, which is given a test for the feature's presence. A switch on the command number
// then reads or changes the model in camera.automatics. Face detection first compares the command
// with the camera's capability bits, and its face list is the one record whose length the caller
// chooses.
constexpr DWORD kSearchAngleCap = 0x2;
constexpr DWORD kOverlayCap = 0x800;

// Commands that need a capability beyond detection itself.
DWORD CapabilityOf(UINT command) {
  switch (command) {
    case 3:
    case 4:
    case 7:
      return kSearchAngleCap;
    case 15:
    case 16:
    case 17:
    case 18:
      return kOverlayCap;
    default:
      return 0;
  }
}

constexpr size_t kFaceListHeader = offsetof(TN_FACE_LIST, FaceEntry);

// The caller's header names the entries its buffer holds; the camera writes the faces it reports,
// as many as fit, and answers with their number.
INT FaceList(SimCamera& camera, const CommandRecord& r) {
  if (r.data == nullptr || r.size < kFaceListHeader) return Fail(camera, kInvalidParameter, "no face list header");
  TN_FACE_LIST header = {};
  // The header is copied into a local because the caller's buffer is untyped memory; the local is
  // later changed and copied back.
  std::memcpy(&header, r.data, kFaceListHeader);
  if (header.nSizeOfListEntry != sizeof(TN_FACE_INFO) ||
      kFaceListHeader + 1ULL * sizeof(TN_FACE_INFO) * header.nNumListElements > r.size)
    return Fail(camera, kInvalidParameter, "the face list header names more or other entries than the size holds");
  const FaceModel& f = camera.automatics.face;
  const size_t written = std::min<size_t>(f.Reported(), header.nNumListElements);
  auto* entries = static_cast<BYTE*>(r.data) + kFaceListHeader;
  // All entries the header names are cleared, so those beyond the reported faces read as zero and
  // hold no leftovers from an earlier call.
  std::memset(entries, 0, sizeof(TN_FACE_INFO) * header.nNumListElements);
  if (written != 0) std::memcpy(entries, f.faces.data(), sizeof(TN_FACE_INFO) * written);
  // The count changes meaning from room to result. With room for 10 and 3 faces, 10 entries are
  // cleared, 3 are filled and the header then says 3. A caller that reuses the buffer must restore
  // the 10 before the next call.
  header.nNumListElements = static_cast<UINT>(written);
  std::memcpy(r.data, &header, kFaceListHeader);
  return kSuccess;
}

INT Face(SimCamera& camera, UINT command, const CommandRecord& r) {
  FaceModel& f = camera.automatics.face;
  const DWORD needed = CapabilityOf(command);
  if (needed != 0 && (f.caps & needed) == 0) return Absent(camera);
  switch (command) {
    case 0:
      return r.Write(static_cast<INT>(f.caps));
    case 1:
      // The order of off and on is not uniform: 1 is off and 2 is on here, but 5 and 12 set their
      // flag while 6 and 13 clear it.
      return Switch(f.on, false);
    case 2:
      return Switch(f.on, true);
    case 3:
      return Store(camera, r, f.angle);
    case 4:
      return r.Write(f.angle.value);
    case 5:
      return Switch(f.angleOn, true);
    case 6:
      return Switch(f.angleOn, false);
    case 7:
      return r.Write(static_cast<INT>(f.angleOn));
    case 10:
      return FaceList(camera, r);
    case 11:
      return r.Write(static_cast<INT>(f.Reported()));
    case 12:
      return Switch(f.suspended, true);
    case 13:
      return Switch(f.suspended, false);
    case 14:
      return r.Write(f.maxFaces);
    case 15:
      return Store(camera, r, f.maxOverlays);
    case 16:
      return r.Write(f.maxOverlays.value);
    case 17:
      return Store(camera, r, f.lineWidth);
    case 18:
      return r.Write(f.lineWidth.value);
    case 19:
      return r.Write(static_cast<INT>(f.on));
    case 20:
      return r.Write(static_cast<INT>(f.suspended));
    case 21:
      return r.Write(camera.aoi.s32Width);
    case 22:
      return r.Write(camera.aoi.s32Height);
    default:
      return UnknownCommand(camera);
  }
}

INT Stabilisation(SimCamera& camera, UINT command, const CommandRecord& r) {
  StabilisationModel& s = camera.automatics.stabilisation;
  switch (command) {
    case 0:
      // Presence was already tested by WithFeature, so the answer is the constant 1.
      return r.Write(INT(1));
    case 1:
      return Switch(s.on, false);
    case 2:
      return Switch(s.on, true);
    case 3:
      return r.Write(static_cast<INT>(s.on));
    default:
      return UnknownCommand(camera);
  }
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_FaceDetection, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  // The first function decides whether the camera has the feature; the second handles the command.
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.face.present; },
      [&](SimCamera& c) {
        return Face(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}

SIM_MODEL(tn_ImageStabilization, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.stabilisation.present; },
      [&](SimCamera& c) {
        return Stabilisation(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}
