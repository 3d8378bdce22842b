// ITarnFaceDetection: every method's result, outputs and library calls, checked in the camera's
// state; the face list with the scenario's faces in it; the sizes and headers a face list must
// have before the camera is asked; failures and null pointers.
#include <cstring>
#include <vector>

#include "tests/sensor_interfaces/sensor_fixture.h"

namespace sensor_interfaces_test {
namespace {

// Each face is x:y:width:height, and the last test reads the first one back as 100,80,64,64.
const char kFaces[] = "faces = 100:80:64:64, 300:200:48:48\n";
// Detection without its extras: the rows using it expect no search angle and no overlays, settled
// by the capability query alone.
const char kDetectionOnly[] = "face_detection = 1\n";
const char kNoDetection[] = "face_detection = none\n";
const char kFace[] = "tn_FaceDetection";
// The calls that open the expected log of every row that reaches the library. Adjacent string
// literals join, so CAPS "; ..." appends the method's own call, and a row with CAPS alone says
// that the method stopped after the capability query.
#define CAPS "tn_GetDLLVersion(); tn_FaceDetection(1, 0, p, 4)"

// This function and the next two bring the camera into the state a row starts from. Their own
// calls don't appear in the rows' expected logs: IsEnabled lists command 19 but not the 2 that
// switched detection on.
HRESULT DetectionOn(const Interfaces& w, std::string*) { return w.faces->FDT_Enable(true); }
HRESULT Suspended(const Interfaces& w, std::string*) {
  const HRESULT hr = w.faces->FDT_Enable(true);
  // Detection has to be running before it is suspended, and a failed Enable is returned as it is
  // instead of being hidden by the second call.
  return FAILED(hr) ? hr : w.faces->FDT_Suspend(true);
}
HRESULT AngleOn(const Interfaces& w, std::string*) { return w.faces->FDT_EnableSearchAngle(true); }

// Reads as enabled, suspended, faces reported: "1,0,2" while running with the scenario's two
// faces, "1,1,0" when suspended and "0,0,0" when off.
std::string Detection(const SimCameraState& s) {
  return Text(s.faceDetection, s.faceDetectionSuspended, s.facesReported);
}

// A face list of `entries` entries with a header that names them all.
struct FaceList {
  // `entries` sets the room and `named` the count claimed in the header. The layout is 24 bytes of
  // header and 80 per entry, so one entry makes 104 bytes. The 0x5E filler makes bytes that nobody
  // wrote recognisable.
  explicit FaceList(UINT entries, UINT named) : bytes(24 + 80 * entries, 0x5E) {
    const UINT header[2] = {sizeof(TARN_FACE_INFO), named};
    std::memcpy(bytes.data(), header, sizeof(header));
  }
  // Offset 4 is the second header field. The caller puts the room there, and a successful call
  // replaces it with the number of faces delivered.
  UINT Count() const {
    UINT count = 0;
    std::memcpy(&count, bytes.data() + 4, sizeof(count));
    return count;
  }
  // Copying out of the byte buffer avoids reading it through a struct pointer. `i` must be below
  // the number of entries the list was built with, as nothing checks it here.
  TARN_FACE_INFO Entry(size_t i) const {
    TARN_FACE_INFO entry = {};
    std::memcpy(&entry, bytes.data() + 24 + 80 * i, sizeof(entry));
    return entry;
  }
  UINT Size() const { return static_cast<UINT>(bytes.size()); }
  std::vector<unsigned char> bytes;
};

// Shows the count left in the header, not the faces: 1 while detection runs, because the list has
// room for only one of the two, and 0 while it is off. After a failure it is still the 1 written
// by the constructor.
HRESULT ListOfOne(const Interfaces& w, std::string* shown) {
  FaceList list(1, 1);
  const HRESULT hr = w.faces->FDT_GetFaceList(list.bytes.data(), list.Size());
  *shown = Text(list.Count());
  return hr;
}

// A row holds its name, the scenario keys, the call, the expected result, the outputs as text and
// the library calls, then optionally a state reader with its expected text and a preparing step.
// "-" stands for an output left alone. Values out of range or off step still reach the camera,
// which refuses them: angle 50 and 17 overlays both log their command and give E_FAIL.
const CallRow kFaceCalls[] = {
    {"IsSupported", kFaces, GET(w.faces->FDT_IsSupported(o.q()), o.flag), S_OK, "1", CAPS},
    {"IsSupportedWithoutIt", kNoDetection, GET(w.faces->FDT_IsSupported(o.q()), o.flag), S_OK, "0", CAPS},
    {"IsEnabled", kFaces, GET(w.faces->FDT_IsEnabled(o.q()), o.flag), S_OK, "1", CAPS "; tn_FaceDetection(1, 19, p, 4)",
     nullptr, nullptr, DetectionOn},
    {"Enable", kFaces, SET(w.faces->FDT_Enable(true)), S_OK, "", CAPS "; tn_FaceDetection(1, 2, null, 0)", Detection,
     "1,0,2"},
    {"Disable", kFaces, SET(w.faces->FDT_Enable(false)), S_OK, "", CAPS "; tn_FaceDetection(1, 1, null, 0)", Detection,
     "0,0,0", DetectionOn},
    {"IsSuspended", kFaces, GET(w.faces->FDT_IsSuspended(o.q()), o.flag), S_OK, "1",
     CAPS "; tn_FaceDetection(1, 20, p, 4)", nullptr, nullptr, Suspended},
    {"Suspend", kFaces, SET(w.faces->FDT_Suspend(true)), S_OK, "", CAPS "; tn_FaceDetection(1, 12, null, 0)", Detection,
     "1,1,0", DetectionOn},
    {"Resume", kFaces, SET(w.faces->FDT_Suspend(false)), S_OK, "", CAPS "; tn_FaceDetection(1, 13, null, 0)", Detection,
     "1,0,2", Suspended},
    {"IsSearchAngleEnabled", kFaces, GET(w.faces->FDT_IsSearchAngleEnabled(o.q()), o.flag), S_OK, "1",
     CAPS "; tn_FaceDetection(1, 7, p, 4)", nullptr, nullptr, AngleOn},
    {"IsSearchAngleEnabledWithoutIt", kDetectionOnly, GET(w.faces->FDT_IsSearchAngleEnabled(o.q()), o.flag), S_OK, "0",
     CAPS},
    {"EnableSearchAngle", kFaces, SET(w.faces->FDT_EnableSearchAngle(true)), S_OK, "",
     CAPS "; tn_FaceDetection(1, 5, null, 0)"},
    {"GetSearchAngle", kFaces, GET(w.faces->FDT_GetSearchAngle(&o.u), o.u), S_OK, "0",
     CAPS "; tn_FaceDetection(1, 4, p, 4)"},
    {"SetSearchAngle", kFaces, SET(w.faces->FDT_SetSearchAngle(45)), S_OK, "", CAPS "; tn_FaceDetection(1, 3, p, 4)"},
    {"SetSearchAngleOffStep", kFaces, SET(w.faces->FDT_SetSearchAngle(50)), E_FAIL, "",
     CAPS "; tn_FaceDetection(1, 3, p, 4)"},
    {"SearchAngleWithoutIt", kDetectionOnly, GET(w.faces->FDT_GetSearchAngle(&o.u), o.u), E_FAIL, "-", CAPS},
    {"GetFaceList", kFaces, ListOfOne, S_OK, "1", CAPS "; tn_FaceDetection(1, 10, p, 104)", nullptr, nullptr,
     DetectionOn},
    {"GetFaceListWhileOff", kFaces, ListOfOne, S_OK, "0", CAPS "; tn_FaceDetection(1, 10, p, 104)"},
    {"GetNumFaces", kFaces, GET(w.faces->FDT_GetNumFaces(&o.u), o.u), S_OK, "2", CAPS "; tn_FaceDetection(1, 11, p, 4)",
     nullptr, nullptr, DetectionOn},
    {"GetNumFacesSuspended", kFaces, GET(w.faces->FDT_GetNumFaces(&o.u), o.u), S_OK, "0",
     CAPS "; tn_FaceDetection(1, 11, p, 4)", nullptr, nullptr, Suspended},
    {"GetMaxNumFaces", kFaces, GET(w.faces->FDT_GetMaxNumFaces(&o.u), o.u), S_OK, "16",
     CAPS "; tn_FaceDetection(1, 14, p, 4)"},
    {"GetMaxNumOvl", kFaces, GET(w.faces->FDT_GetMaxNumOvl(&o.u), o.u), S_OK, "16",
     CAPS "; tn_FaceDetection(1, 16, p, 4)"},
    {"SetMaxNumOvl", kFaces, SET(w.faces->FDT_SetMaxNumOvl(4)), S_OK, "", CAPS "; tn_FaceDetection(1, 15, p, 4)"},
    {"SetMaxNumOvlTooMany", kFaces, SET(w.faces->FDT_SetMaxNumOvl(17)), E_FAIL, "",
     CAPS "; tn_FaceDetection(1, 15, p, 4)"},
    {"OverlaysWithoutThem", kDetectionOnly, GET(w.faces->FDT_GetMaxNumOvl(&o.u), o.u), E_FAIL, "-", CAPS},
    {"GetLineWidthOvl", kFaces, GET(w.faces->FDT_GetLineWidthOvl(&o.u), o.u), S_OK, "2",
     CAPS "; tn_FaceDetection(1, 18, p, 4)"},
    {"SetLineWidthOvl", kFaces, SET(w.faces->FDT_SetLineWidthOvl(3)), S_OK, "", CAPS "; tn_FaceDetection(1, 17, p, 4)"},
    {"GetResolution", kFaces, GET(w.faces->FDT_GetResolution(&o.u, &o.v), o.u, o.v), S_OK, "1280,1024",
     CAPS "; tn_FaceDetection(1, 21, p, 4); tn_FaceDetection(1, 22, p, 4)"},
    {"WithoutDetection", kNoDetection, GET(w.faces->FDT_GetNumFaces(&o.u), o.u), E_FAIL, "-", CAPS},
};
// GoogleTest needs the names within one instantiation to be unique. The same row name may come
// back in the failure and refusal tables, because those are other suites.
INSTANTIATE_TEST_SUITE_P(Faces, CallTable, ::testing::ValuesIn(kFaceCalls), RowName<CallRow>);

// The number after kFace is the command that is made to fail, the same one the table above shows
// in the log. GetResolution has two rows because it sends two commands, 21 and 22, and either may
// fail. The on/off queries expect kReadsNo where the other methods expect kFails, so a failing
// query has an expectation of its own.
const FailureRow kFaceFailures[] = {
    {"IsSupported", kFaces, kFace, 0, nullptr, GET(w.faces->FDT_IsSupported(o.q()), o.flag), kReadsNo},
    {"IsEnabled", kFaces, kFace, 19, DetectionOn, GET(w.faces->FDT_IsEnabled(o.q()), o.flag), kReadsNo},
    {"Enable", kFaces, kFace, 2, nullptr, SET(w.faces->FDT_Enable(true)), kFails},
    {"Disable", kFaces, kFace, 1, DetectionOn, SET(w.faces->FDT_Enable(false)), kFails},
    {"IsSuspended", kFaces, kFace, 20, Suspended, GET(w.faces->FDT_IsSuspended(o.q()), o.flag), kReadsNo},
    {"Suspend", kFaces, kFace, 12, DetectionOn, SET(w.faces->FDT_Suspend(true)), kFails},
    {"IsSearchAngleEnabled", kFaces, kFace, 7, AngleOn, GET(w.faces->FDT_IsSearchAngleEnabled(o.q()), o.flag),
     kReadsNo},
    {"EnableSearchAngle", kFaces, kFace, 5, nullptr, SET(w.faces->FDT_EnableSearchAngle(true)), kFails},
    {"GetSearchAngle", kFaces, kFace, 4, nullptr, GET(w.faces->FDT_GetSearchAngle(&o.u), o.u), kFails},
    {"SetSearchAngle", kFaces, kFace, 3, nullptr, SET(w.faces->FDT_SetSearchAngle(30)), kFails},
    {"GetFaceList",
     kFaces,
     kFace,
     10,
     DetectionOn,
     ListOfOne,
     {{E_FAIL, "1"}, {E_FAIL, "1"}, {E_FAIL, "1"}}},  // the caller's header as it was,
    {"GetNumFaces", kFaces, kFace, 11, DetectionOn, GET(w.faces->FDT_GetNumFaces(&o.u), o.u), kFails},
    {"GetMaxNumFaces", kFaces, kFace, 14, nullptr, GET(w.faces->FDT_GetMaxNumFaces(&o.u), o.u), kFails},
    {"GetMaxNumOvl", kFaces, kFace, 16, nullptr, GET(w.faces->FDT_GetMaxNumOvl(&o.u), o.u), kFails},
    {"SetMaxNumOvl", kFaces, kFace, 15, nullptr, SET(w.faces->FDT_SetMaxNumOvl(3)), kFails},
    {"GetLineWidthOvl", kFaces, kFace, 18, nullptr, GET(w.faces->FDT_GetLineWidthOvl(&o.u), o.u), kFails},
    {"SetLineWidthOvl", kFaces, kFace, 17, nullptr, SET(w.faces->FDT_SetLineWidthOvl(4)), kFails},
    {"GetResolutionWidth", kFaces, kFace, 21, nullptr, GET(w.faces->FDT_GetResolution(&o.u, &o.v), o.u, o.v), kFails},
    {"GetResolutionHeight", kFaces, kFace, 22, nullptr, GET(w.faces->FDT_GetResolution(&o.u, &o.v), o.u, o.v), kFails},
};
INSTANTIATE_TEST_SUITE_P(Faces, FailureTable, ::testing::ValuesIn(kFaceFailures), RowName<FailureRow>);

// A face list the camera would overrun or misread: refused before it is asked.
template <UINT kSize, UINT kEntrySize, UINT kNamed>
HRESULT Header(const Interfaces& w, std::string* shown) {
  // The extra byte lies just past the size that is passed on and shows an overrun. It also keeps
  // data() usable when kSize is 0, so that row tests the size and not a null pointer.
  std::vector<unsigned char> buffer(kSize + 1, 0x5E);
  // The sizes are template arguments because a table row takes a plain function of the interfaces
  // and the text, with no place for further parameters.
  const UINT header[2] = {kEntrySize, kNamed};
  // A buffer under 8 bytes can't hold the header, so it keeps its filler, and the comparison below
  // then looks at the guard byte only.
  if (kSize >= sizeof(header)) std::memcpy(buffer.data(), header, sizeof(header));
  const HRESULT hr = w.faces->FDT_GetFaceList(buffer.data(), kSize);
  *shown =
      buffer[kSize] == 0x5E && (kSize < 8 || std::memcmp(buffer.data(), header, sizeof(header)) == 0) ? "-" : "written";
  return hr;
}

// The sizes sit right at the limits: 103 is one byte short of 24 + 80, and 183 one short of 24 + 2
// × 80 = 184. GetResolution gets one null at a time with the other pointer valid, so that each of
// the two checks is reached by itself. The reserved slot answers E_NOTIMPL instead of
// E_INVALIDARG.
const RefusalRow kFaceRefusals[] = {
    {"NullList", kFaces, SET(w.faces->FDT_GetFaceList(nullptr, 104)), E_INVALIDARG},
    {"ListOf103Bytes", kFaces, Header<103, 80, 1>, E_INVALIDARG},
    {"ListOfNoBytes", kFaces, Header<0, 80, 1>, E_INVALIDARG},
    {"OtherEntrySize", kFaces, Header<104, 76, 1>, E_INVALIDARG},
    {"MoreEntriesThanTheSizeHolds", kFaces, Header<183, 80, 2>, E_INVALIDARG},
    // 80 × 0x3333334 wraps to 64 in 32 bits: 24 + 64 would fit in 104 bytes.
    {"CountThatWrapsIn32Bits", kFaces, Header<104, 80, 0x3333334>, E_INVALIDARG},
    {"IsSupported", kFaces, SET(w.faces->FDT_IsSupported(nullptr)), E_INVALIDARG},
    {"IsEnabled", kFaces, SET(w.faces->FDT_IsEnabled(nullptr)), E_INVALIDARG},
    {"IsSuspended", kFaces, SET(w.faces->FDT_IsSuspended(nullptr)), E_INVALIDARG},
    {"IsSearchAngleEnabled", kFaces, SET(w.faces->FDT_IsSearchAngleEnabled(nullptr)), E_INVALIDARG},
    {"GetSearchAngle", kFaces, SET(w.faces->FDT_GetSearchAngle(nullptr)), E_INVALIDARG},
    {"GetNumFaces", kFaces, SET(w.faces->FDT_GetNumFaces(nullptr)), E_INVALIDARG},
    {"GetMaxNumFaces", kFaces, SET(w.faces->FDT_GetMaxNumFaces(nullptr)), E_INVALIDARG},
    {"GetMaxNumOvl", kFaces, SET(w.faces->FDT_GetMaxNumOvl(nullptr)), E_INVALIDARG},
    {"GetLineWidthOvl", kFaces, SET(w.faces->FDT_GetLineWidthOvl(nullptr)), E_INVALIDARG},
    {"GetResolutionHorizontal", kFaces, GET(w.faces->FDT_GetResolution(nullptr, &o.v), o.v), E_INVALIDARG},
    {"GetResolutionVertical", kFaces, GET(w.faces->FDT_GetResolution(&o.u, nullptr), o.u), E_INVALIDARG},
    {"Reserved1", kFaces, SET(w.faces->FDT_Reserved1()), E_NOTIMPL},
};
INSTANTIATE_TEST_SUITE_P(Faces, RefusalTable, ::testing::ValuesIn(kFaceRefusals), RowName<RefusalRow>);

// The scenario's faces come back through the interface: positions and sizes, as many as the list
// holds, and the count written into the header.
TEST_F(SensorInterfacesTest, TheFaceListCarriesTheFacesDetectionFound) {
  Create(kFaces);
  ASSERT_EQ(faces->FDT_Enable(true), S_OK);
  UINT count = 0;
  ASSERT_EQ(faces->FDT_GetNumFaces(&count), S_OK);
  EXPECT_EQ(count, 2u);

  // There is room for four faces and the camera has two, so the count must drop from 4 to 2.
  FaceList roomy(4, 4);
  ASSERT_EQ(faces->FDT_GetFaceList(roomy.bytes.data(), roomy.Size()), S_OK);
  ASSERT_EQ(roomy.Count(), 2u);
  const TARN_FACE_INFO first = roomy.Entry(0), second = roomy.Entry(1);
  EXPECT_EQ(Text(first.x, first.y, first.width, first.height), "100,80,64,64");
  EXPECT_EQ(Text(second.x, second.y, second.width, second.height), "300,200,48,48");
  // The buffer was filled with 0x5E, so zeros here mean that the call cleared the entries it had
  // no face for.
  EXPECT_EQ(Text(roomy.Entry(2).x, roomy.Entry(3).width), "0,0") << "the entries the camera had no face for";

  // With less room than faces, the call still succeeds: it delivers the first face and a count of
  // 1, not the 2 that were found.
  FaceList one(1, 1);
  ASSERT_EQ(faces->FDT_GetFaceList(one.bytes.data(), one.Size()), S_OK);
  EXPECT_EQ(one.Count(), 1u);
  EXPECT_EQ(Text(one.Entry(0).x, one.Entry(0).y), "100,80");

  // A 104-byte list reaches the camera with its size.
  simctl_ClearCallLog();
  // This uses the SDK's own struct instead of the byte buffer. Both header fields have to be set
  // before the call, as an entry size other than 80 is refused.
  TARN_FACE_LIST list = {};
  list.entrySize = sizeof(TARN_FACE_INFO);
  list.entryCount = 1;
  ASSERT_EQ(faces->FDT_GetFaceList(&list, sizeof(list)), S_OK);
  EXPECT_EQ(LoggedCalls(), CAPS "; tn_FaceDetection(1, 10, p, 104)");
  EXPECT_EQ(Text(list.entryCount, list.faces[0].x, list.faces[0].height), "1,100,64");

  ASSERT_EQ(faces->FDT_Suspend(true), S_OK);
  // The header asks for two entries, so a count of 0 afterwards was written by the call and is not
  // left over from the caller.
  FaceList suspended(2, 2);
  ASSERT_EQ(faces->FDT_GetFaceList(suspended.bytes.data(), suspended.Size()), S_OK);
  EXPECT_EQ(suspended.Count(), 0u) << "a suspended detection reports no faces";
}

}  // namespace
}  // namespace sensor_interfaces_test
