// ITarnFocus and ITarnDigitalZoom: every method's result, outputs and library calls on the default
// camera (a lens with automatic and manual focus, zoom factors 1.0 to 4.0 in steps of 0.5); the
// camera's refusals by the shape of each method; null pointers, zones that end before they
// start, weight lists of another count and zoom buffers too small refused before the camera moves
// anything.
#include "tests/colour_interfaces/colour_fixture.h"

namespace colour_interfaces_test {
namespace {

// Settings for the rows that use the lens with both kinds of focus. Their expected texts build on
// its starting state: automatic focus off, lens at position 500, focus status 0.
const char kLens[] = "";
// A lens without automatic focus. Focus_IsSupported then answers 0 and Focus_GetAutoFocus fails
// after the support question, so Focus_IsSupported speaks for the automatic focus and not for
// focusing as such.
const char kManualOnly[] = "focus = 2\n";
// A lens without manual focus. Focus_SetManualFocus must stop at the support question: command 7
// is missing from the expected log and the lens stays at 500.
const char kAutoOnly[] = "focus = 1\n";

// Joins the switch, the lens position and the status in this order, so that a row sees side
// effects too. Setting position 300 gives "0,300,0", while a single automatic focus gives
// "0,500,1": the status changes, but the switch stays off and the lens has not moved yet.
std::string Focus(const SimCameraState& s) { return Text(s.autoFocus, s.focusPosition, s.focusStatus); }
// Shows the factor the camera really holds. 2.5 is in its list and is stored; 2.2 lies between two
// steps of 0.5, is refused, and leaves the factor at 1.
std::string Zoom(const SimCameraState& s) { return Text(s.zoomFactor); }

// The last argument of a logged call is the buffer size: 16 for a RECT, 36 for nine weights, 56
// for seven factors, even when the caller's buffer is larger. The weight setters return S_OK in
// the comma rows because the final read decides; with a count of 10, the refusal shows as a log
// without command 26 and weights still at 100. A zone 20 wide is below the minimum of 32, yet well
// formed, so the camera itself refuses it with E_FAIL. The largest zone position is the sensor
// less the smallest zone: 1280 - 32 = 1248 and 1024 - 32 = 992.
const CallRow kCalls[] = {
    {"FocusIsSupported", kLens, GET(w.focus->Focus_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4)"},
    {"FocusIsSupportedWithManualFocusOnly", kManualOnly, GET(w.focus->Focus_IsSupported(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4)"},
    {"FocusSetAutoFocusOn", kLens, SET(w.focus->Focus_SetAutoFocus(true)), S_OK, "",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 2, null, 0)", Focus, "1,500,0"},
    {"FocusSetAutoFocusOff", kLens, SET((w.focus->Focus_SetAutoFocus(true), w.focus->Focus_SetAutoFocus(false))), S_OK,
     "",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 2, null, 0); tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); "
     "tn_Focus(1, 1, null, 0)",
     Focus, "0,500,0"},
    {"FocusGetAutoFocus", kLens, GET(w.focus->Focus_GetAutoFocus(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 3, p, 4)"},
    {"FocusGetAutoFocusWhileOn", kLens,
     GET((w.focus->Focus_SetAutoFocus(true), w.focus->Focus_GetAutoFocus(o.q())), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 2, null, 0); tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); "
     "tn_Focus(1, 3, p, 4)"},
    {"FocusGetAutoFocusWithManualFocusOnly", kManualOnly, GET(w.focus->Focus_GetAutoFocus(o.q()), o.flag), E_FAIL, "-",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4)"},
    {"FocusGetAutoFocusStatus", kLens, GET(w.focus->Focus_GetAutoFocusStatus(&o.a), o.a), S_OK, "0",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 16, p, 4)"},
    {"FocusSetEnableAutoFocusOnce", kLens, SET(w.focus->Focus_SetEnableAutoFocusOnce()), S_OK, "",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 15, null, 0)", Focus, "0,500,1"},
    {"FocusSetManualFocus", kLens, SET(w.focus->Focus_SetManualFocus(300)), S_OK, "",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 7, p, 4)", Focus, "0,300,0"},
    {"FocusSetManualFocusOutOfRange", kLens, SET(w.focus->Focus_SetManualFocus(1001)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 7, p, 4)", Focus, "0,500,0"},
    {"FocusSetManualFocusWithoutManualFocus", kAutoOnly, SET(w.focus->Focus_SetManualFocus(300)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4)", Focus, "0,500,0"},
    {"FocusGetManualFocus", kLens, GET(w.focus->Focus_GetManualFocus(&o.u), o.u), S_OK, "500",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 8, p, 4)"},
    {"FocusGetManualFocusRange", kLens, GET(w.focus->Focus_GetManualFocusRange(&o.u, &o.v, &o.w), o.u, o.v, o.w), S_OK,
     "0,1000,1",
     "tn_GetDLLVersion(); tn_Focus(1, 0, p, 4); tn_Focus(1, 9, p, 4); tn_Focus(1, 10, p, 4); tn_Focus(1, 11, p, 4)"},
    // The zone of a 1280x1024 sensor starts as its centred half.
    {"FocusGetAutoFocusZone", kLens, GET(w.focus->Focus_GetAutoFocusZone(&o.zone), o.zone), S_OK, "320,256,960,768",
     "tn_Focus(1, 18, p, 16)"},
    {"FocusGetAutoFocusZoneDefault", kLens, GET(w.focus->Focus_GetAutoFocusZoneDefault(&o.zone), o.zone), S_OK,
     "320,256,960,768", "tn_Focus(1, 19, p, 16)"},
    {"FocusSetAutoFocusZone", kLens,
     GET((o.zone = {10, 20, 110, 70}, w.focus->Focus_SetAutoFocusZone(&o.zone), o.zone = {},
          w.focus->Focus_GetAutoFocusZone(&o.zone)),
         o.zone),
     S_OK, "10,20,110,70", "tn_Focus(1, 17, p, 16); tn_Focus(1, 18, p, 16)"},
    {"FocusSetAutoFocusZoneTooSmall", kLens,
     GET((o.zone = {10, 20, 30, 70}, w.focus->Focus_SetAutoFocusZone(&o.zone)), o.zone), E_FAIL, "10,20,30,70",
     "tn_Focus(1, 17, p, 16)"},
    {"FocusGetAutoFocusZonePosMin", kLens, GET(w.focus->Focus_GetAutoFocusZonePosMin(&o.point), o.point), S_OK, "0,0",
     "tn_Focus(1, 20, p, 8)"},
    {"FocusGetAutoFocusZonePosMax", kLens, GET(w.focus->Focus_GetAutoFocusZonePosMax(&o.point), o.point), S_OK,
     "1248,992", "tn_Focus(1, 21, p, 8)"},
    {"FocusGetAutoFocusZonePosInc", kLens, GET(w.focus->Focus_GetAutoFocusZonePosInc(&o.point), o.point), S_OK, "2,2",
     "tn_Focus(1, 22, p, 8)"},
    {"FocusGetAutoFocusZoneSizeMin", kLens, GET(w.focus->Focus_GetAutoFocusZoneSizeMin(&o.size), o.size), S_OK, "32,32",
     "tn_Focus(1, 23, p, 8)"},
    {"FocusGetAutoFocusZoneSizeMax", kLens, GET(w.focus->Focus_GetAutoFocusZoneSizeMax(&o.size), o.size), S_OK,
     "1280,1024", "tn_Focus(1, 24, p, 8)"},
    {"FocusGetAutoFocusZoneSizeInc", kLens, GET(w.focus->Focus_GetAutoFocusZoneSizeInc(&o.size), o.size), S_OK, "2,2",
     "tn_Focus(1, 25, p, 8)"},
    {"FocusGetAutoFocusZoneWeightCount", kLens, GET(w.focus->Focus_GetAutoFocusZoneWeightCount(&o.u), o.u), S_OK, "9",
     "tn_Focus(1, 28, p, 4)"},
    {"FocusGetAutoFocusZoneWeight", kLens, GET(w.focus->Focus_GetAutoFocusZoneWeight(9, o.weights), List(o.weights, 9)),
     S_OK, "100 100 100 100 100 100 100 100 100|-", "tn_Focus(1, 28, p, 4); tn_Focus(1, 27, p, 36)"},
    {"FocusSetAutoFocusZoneWeight", kLens,
     GET((o = Inputs(), w.focus->Focus_SetAutoFocusZoneWeight(9, o.weights), o = Outputs(),
          w.focus->Focus_GetAutoFocusZoneWeight(9, o.weights)),
         List(o.weights, 9)),
     S_OK, "1 2 3 4 5 6 7 8 9|-",
     "tn_Focus(1, 28, p, 4); tn_Focus(1, 26, p, 36); tn_Focus(1, 28, p, 4); tn_Focus(1, 27, p, 36)"},
    {"FocusGetAutoFocusZoneWeightDefault", kLens,
     GET(w.focus->Focus_GetAutoFocusZoneWeightDefault(9, o.weights), List(o.weights, 9)), S_OK,
     "100 100 100 100 100 100 100 100 100|-", "tn_Focus(1, 28, p, 4); tn_Focus(1, 29, p, 36)"},
    // A count other than the camera's moves no weight, either way.
    {"FocusGetAutoFocusZoneWeightOneMore", kLens,
     GET(w.focus->Focus_GetAutoFocusZoneWeight(10, o.weights), List(o.weights, 9)), E_FAIL, "- - - - - - - - -|-",
     "tn_Focus(1, 28, p, 4)"},
    {"FocusGetAutoFocusZoneWeightOneFewer", kLens,
     GET(w.focus->Focus_GetAutoFocusZoneWeight(8, o.weights), List(o.weights, 9)), E_FAIL, "- - - - - - - - -|-",
     "tn_Focus(1, 28, p, 4)"},
    {"FocusGetAutoFocusZoneWeightDefaultOneMore", kLens,
     GET(w.focus->Focus_GetAutoFocusZoneWeightDefault(10, o.weights), List(o.weights, 9)), E_FAIL,
     "- - - - - - - - -|-", "tn_Focus(1, 28, p, 4)"},
    {"FocusSetAutoFocusZoneWeightOneMore", kLens,
     GET((o = Inputs(), w.focus->Focus_SetAutoFocusZoneWeight(10, o.weights), o = Outputs(),
          w.focus->Focus_GetAutoFocusZoneWeight(9, o.weights)),
         List(o.weights, 9)),
     S_OK, "100 100 100 100 100 100 100 100 100|-",
     "tn_Focus(1, 28, p, 4); tn_Focus(1, 28, p, 4); tn_Focus(1, 27, p, 36)"},
    {"FocusSetAutoFocusZoneWeightOneFewer", kLens, SET(w.focus->Focus_SetAutoFocusZoneWeight(8, o.weights)), E_FAIL, "",
     "tn_Focus(1, 28, p, 4)"},

    {"ZoomIsSupported", kLens, GET(w.zoom->DigitalZoom_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4)"},
    {"ZoomGetNumZoomFactors", kLens, GET(w.zoom->DigitalZoom_GetNumZoomFactors(&o.u), o.u), S_OK, "7",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 1, p, 4)"},
    {"ZoomGetZoomFactors", kLens,
     GET(w.zoom->DigitalZoom_GetZoomFactors(o.factors, 7 * sizeof(double)), List(o.factors, 7)), S_OK,
     "1 1.5 2 2.5 3 3.5 4|-",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 1, p, 4); tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); "
     "tn_Zoom(1, 2, p, 56)"},
    {"ZoomGetZoomFactorsIntoALargerBuffer", kLens,
     GET(w.zoom->DigitalZoom_GetZoomFactors(o.factors, sizeof(o.factors)), List(o.factors, 7)), S_OK,
     "1 1.5 2 2.5 3 3.5 4|-",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 1, p, 4); tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); "
     "tn_Zoom(1, 2, p, 56)"},
    // One byte short of the camera's list: refused once the number is known, the list unread.
    {"ZoomGetZoomFactorsTooSmall", kLens,
     GET(w.zoom->DigitalZoom_GetZoomFactors(o.factors, 7 * sizeof(double) - 1), List(o.factors, 7)), E_INVALIDARG,
     "- - - - - - -|-", "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 1, p, 4)"},
    {"ZoomGetZoomFactor", kLens, GET(w.zoom->DigitalZoom_GetZoomFactor(&o.f), o.f), S_OK, "1",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 4, p, 8)"},
    {"ZoomSetZoomFactor", kLens, SET(w.zoom->DigitalZoom_SetZoomFactor(2.5)), S_OK, "",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 3, p, 8)", Zoom, "2.5"},
    {"ZoomSetZoomFactorNotInTheList", kLens, SET(w.zoom->DigitalZoom_SetZoomFactor(2.2)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 3, p, 8)", Zoom, "1"},
    {"ZoomGetZoomFactorDefault", kLens, GET(w.zoom->DigitalZoom_GetZoomFactorDefault(&o.f), o.f), S_OK, "1",
     "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 6, p, 8)"},
    {"ZoomGetZoomFactorRange", kLens, GET(w.zoom->DigitalZoom_GetZoomFactorRange(&o.f, &o.g, &o.h), o.f, o.g, o.h),
     S_OK, "1,4,0.5", "tn_GetDLLVersion(); tn_Zoom(1, 0, p, 4); tn_Zoom(1, 5, p, 24)"},
};
// Runs the CallTable tests that the colour interfaces share over this file's rows. Both files can
// call their array kCalls because each one sits in an unnamed namespace, and the prefix FocusZoom
// keeps the test names apart.
INSTANTIATE_TEST_SUITE_P(FocusZoom, CallTable, ::testing::ValuesIn(kCalls), RowName<CallRow>);

// The number is the command that fails, so one method can have several rows. Reading the weights
// asks for the count with command 28 and then for the weights with 27; the zoom list does the same
// with 1 and 2. Each step is failed in turn, and neither may leave anything in the caller's
// buffer. Counts, buffers and values are otherwise right, such as nine weights, position 200 or
// factor 2.0, so nothing but the failing command can cause the error. As with the colour
// interfaces, only the support questions expect kReadsNo.
const FailureRow kFailures[] = {
    {"FocusIsSupported", kLens, "tn_Focus", 0, nullptr, GET(w.focus->Focus_IsSupported(o.q()), o.flag), kReadsNo},
    {"FocusSetAutoFocus", kLens, "tn_Focus", 2, nullptr, SET(w.focus->Focus_SetAutoFocus(true)), kFails},
    {"FocusGetAutoFocus", kLens, "tn_Focus", 3, nullptr, GET(w.focus->Focus_GetAutoFocus(o.q()), o.flag), kFails},
    {"FocusGetAutoFocusStatus", kLens, "tn_Focus", 16, nullptr, GET(w.focus->Focus_GetAutoFocusStatus(&o.a), o.a),
     kFails},
    {"FocusSetEnableAutoFocusOnce", kLens, "tn_Focus", 15, nullptr, SET(w.focus->Focus_SetEnableAutoFocusOnce()),
     kFails},
    {"FocusSetManualFocus", kLens, "tn_Focus", 7, nullptr, SET(w.focus->Focus_SetManualFocus(200)), kFails},
    {"FocusGetManualFocus", kLens, "tn_Focus", 8, nullptr, GET(w.focus->Focus_GetManualFocus(&o.u), o.u), kFails},
    // The camera object clears and fills the range as it reads: none of it reaches the caller.
    {"FocusGetManualFocusRange", kLens, "tn_Focus", 11, nullptr,
     GET(w.focus->Focus_GetManualFocusRange(&o.u, &o.v, &o.w), o.u, o.v, o.w), kFails},
    {"FocusGetAutoFocusZone", kLens, "tn_Focus", 18, nullptr, GET(w.focus->Focus_GetAutoFocusZone(&o.zone), o.zone),
     kFails},
    {"FocusSetAutoFocusZone", kLens, "tn_Focus", 17, nullptr,
     SET((o.zone = {10, 20, 110, 70}, w.focus->Focus_SetAutoFocusZone(&o.zone))), kFails},
    {"FocusGetAutoFocusZoneDefault", kLens, "tn_Focus", 19, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneDefault(&o.zone), o.zone), kFails},
    {"FocusGetAutoFocusZonePosMin", kLens, "tn_Focus", 20, nullptr,
     GET(w.focus->Focus_GetAutoFocusZonePosMin(&o.point), o.point), kFails},
    {"FocusGetAutoFocusZonePosMax", kLens, "tn_Focus", 21, nullptr,
     GET(w.focus->Focus_GetAutoFocusZonePosMax(&o.point), o.point), kFails},
    {"FocusGetAutoFocusZonePosInc", kLens, "tn_Focus", 22, nullptr,
     GET(w.focus->Focus_GetAutoFocusZonePosInc(&o.point), o.point), kFails},
    {"FocusGetAutoFocusZoneSizeMin", kLens, "tn_Focus", 23, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneSizeMin(&o.size), o.size), kFails},
    {"FocusGetAutoFocusZoneSizeMax", kLens, "tn_Focus", 24, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneSizeMax(&o.size), o.size), kFails},
    {"FocusGetAutoFocusZoneSizeInc", kLens, "tn_Focus", 25, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneSizeInc(&o.size), o.size), kFails},
    {"FocusGetAutoFocusZoneWeightCount", kLens, "tn_Focus", 28, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneWeightCount(&o.u), o.u), kFails},
    {"FocusGetAutoFocusZoneWeightCountFirst", kLens, "tn_Focus", 28, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneWeight(9, o.weights), List(o.weights, 9)), kFails},
    {"FocusGetAutoFocusZoneWeight", kLens, "tn_Focus", 27, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneWeight(9, o.weights), List(o.weights, 9)), kFails},
    {"FocusSetAutoFocusZoneWeight", kLens, "tn_Focus", 26, nullptr,
     SET(w.focus->Focus_SetAutoFocusZoneWeight(9, o.weights)), kFails},
    {"FocusGetAutoFocusZoneWeightDefault", kLens, "tn_Focus", 29, nullptr,
     GET(w.focus->Focus_GetAutoFocusZoneWeightDefault(9, o.weights), List(o.weights, 9)), kFails},
    {"ZoomIsSupported", kLens, "tn_Zoom", 0, nullptr, GET(w.zoom->DigitalZoom_IsSupported(o.q()), o.flag), kReadsNo},
    {"ZoomGetNumZoomFactors", kLens, "tn_Zoom", 1, nullptr, GET(w.zoom->DigitalZoom_GetNumZoomFactors(&o.u), o.u),
     kFails},
    {"ZoomGetZoomFactorsCountFirst", kLens, "tn_Zoom", 1, nullptr,
     GET(w.zoom->DigitalZoom_GetZoomFactors(o.factors, sizeof(o.factors)), List(o.factors, 7)), kFails},
    {"ZoomGetZoomFactors", kLens, "tn_Zoom", 2, nullptr,
     GET(w.zoom->DigitalZoom_GetZoomFactors(o.factors, sizeof(o.factors)), List(o.factors, 7)), kFails},
    {"ZoomGetZoomFactor", kLens, "tn_Zoom", 4, nullptr, GET(w.zoom->DigitalZoom_GetZoomFactor(&o.f), o.f), kFails},
    {"ZoomSetZoomFactor", kLens, "tn_Zoom", 3, nullptr, SET(w.zoom->DigitalZoom_SetZoomFactor(2.0)), kFails},
    {"ZoomGetZoomFactorDefault", kLens, "tn_Zoom", 6, nullptr, GET(w.zoom->DigitalZoom_GetZoomFactorDefault(&o.f), o.f),
     kFails},
    {"ZoomGetZoomFactorRange", kLens, "tn_Zoom", 5, nullptr,
     GET(w.zoom->DigitalZoom_GetZoomFactorRange(&o.f, &o.g, &o.h), o.f, o.g, o.h), kFails},
};
// Runs the FailureTable tests over the rows above. FocusGetAutoFocusZoneWeightCountFirst and
// ZoomGetZoomFactorsCountFirst carry a suffix because the same methods appear a second time with a
// later command, and names must be unique within an instantiation.
INSTANTIATE_TEST_SUITE_P(FocusZoom, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// The arguments next to a null pointer are right, such as 9 weights or 56 bytes, so the pointer is
// the only reason to refuse. The zone from 110 to 10 ends before it starts. The zone from LONG_MIN
// to LONG_MAX is in order, but its width of 4294967295 does not fit a signed 32-bit value, so a
// plain subtraction of its edges would overflow. A zoom buffer of 55 bytes stands in kCalls
// instead, although it also gives E_INVALIDARG, because the camera must first be asked how many
// factors it has.
const RefusalRow kRefusals[] = {
    {"FocusIsSupported", kLens, SET(w.focus->Focus_IsSupported(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocus", kLens, SET(w.focus->Focus_GetAutoFocus(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusStatus", kLens, SET(w.focus->Focus_GetAutoFocusStatus(nullptr)), E_INVALIDARG},
    {"FocusGetManualFocus", kLens, SET(w.focus->Focus_GetManualFocus(nullptr)), E_INVALIDARG},
    {"FocusGetManualFocusRangeMaximum", kLens, GET(w.focus->Focus_GetManualFocusRange(&o.u, nullptr, &o.w), o.u, o.w),
     E_INVALIDARG},
    {"FocusGetAutoFocusZone", kLens, SET(w.focus->Focus_GetAutoFocusZone(nullptr)), E_INVALIDARG},
    {"FocusSetAutoFocusZone", kLens, SET(w.focus->Focus_SetAutoFocusZone(nullptr)), E_INVALIDARG},
    {"FocusSetAutoFocusZoneEndingBeforeItStarts", kLens,
     SET((o.zone = {110, 20, 10, 70}, w.focus->Focus_SetAutoFocusZone(&o.zone))), E_INVALIDARG},
    {"FocusSetAutoFocusZoneWiderThanTheCamerasValues", kLens,
     SET((o.zone = {LONG_MIN, 0, LONG_MAX, 70}, w.focus->Focus_SetAutoFocusZone(&o.zone))), E_INVALIDARG},
    {"FocusGetAutoFocusZoneDefault", kLens, SET(w.focus->Focus_GetAutoFocusZoneDefault(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZonePosMin", kLens, SET(w.focus->Focus_GetAutoFocusZonePosMin(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZonePosMax", kLens, SET(w.focus->Focus_GetAutoFocusZonePosMax(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZonePosInc", kLens, SET(w.focus->Focus_GetAutoFocusZonePosInc(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZoneSizeMin", kLens, SET(w.focus->Focus_GetAutoFocusZoneSizeMin(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZoneSizeMax", kLens, SET(w.focus->Focus_GetAutoFocusZoneSizeMax(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZoneSizeInc", kLens, SET(w.focus->Focus_GetAutoFocusZoneSizeInc(nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZoneWeight", kLens, SET(w.focus->Focus_GetAutoFocusZoneWeight(9, nullptr)), E_INVALIDARG},
    {"FocusSetAutoFocusZoneWeight", kLens, SET(w.focus->Focus_SetAutoFocusZoneWeight(9, nullptr)), E_INVALIDARG},
    {"FocusGetAutoFocusZoneWeightDefault", kLens, SET(w.focus->Focus_GetAutoFocusZoneWeightDefault(9, nullptr)),
     E_INVALIDARG},
    {"FocusGetAutoFocusZoneWeightCount", kLens, SET(w.focus->Focus_GetAutoFocusZoneWeightCount(nullptr)), E_INVALIDARG},
    {"ZoomIsSupported", kLens, SET(w.zoom->DigitalZoom_IsSupported(nullptr)), E_INVALIDARG},
    {"ZoomGetNumZoomFactors", kLens, SET(w.zoom->DigitalZoom_GetNumZoomFactors(nullptr)), E_INVALIDARG},
    {"ZoomGetZoomFactors", kLens, SET(w.zoom->DigitalZoom_GetZoomFactors(nullptr, 56)), E_INVALIDARG},
    {"ZoomGetZoomFactor", kLens, SET(w.zoom->DigitalZoom_GetZoomFactor(nullptr)), E_INVALIDARG},
    {"ZoomGetZoomFactorDefault", kLens, SET(w.zoom->DigitalZoom_GetZoomFactorDefault(nullptr)), E_INVALIDARG},
    {"ZoomGetZoomFactorRangeIncrement", kLens,
     GET(w.zoom->DigitalZoom_GetZoomFactorRange(&o.f, &o.g, nullptr), o.f, o.g), E_INVALIDARG},
};
// Runs the RefusalTable tests over the rows above. The rows for a whole range also list the
// outputs whose pointers were valid, so handing out part of a range would fail them.
INSTANTIATE_TEST_SUITE_P(FocusZoom, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

// The automatic focus moves the lens frame by frame to the sharpest position, where it reports
// success; switching it off leaves the lens where it is.
TEST_F(ColourInterfacesTest, TheAutomaticFocusMovesTheLensWhileOn) {
  // Takes the lens with both kinds of focus, since the test switches the automatic one on and
  // later places the lens by hand. The lens starts at position 500.
  Create();
  // Switching on does not move the lens by itself: the row FocusSetAutoFocusOn still finds it at
  // 500. Movement needs frames, which the test supplies one batch at a time.
  ASSERT_EQ(focus->Focus_SetAutoFocus(true), S_OK);
  // Lets a single frame pass, so that the lens is caught on its way. A large first step would only
  // show the end position and could not tell gradual movement from a jump.
  ASSERT_EQ(simctl_StepAutomatics(1, 1), 0);
  UINT position = 0;
  // The status expected after the first frame is 0, so the variable must start from something else
  // to show that the call wrote it.
  long status = kSentinel;
  // Reading the manual position works while the automatic focus is on and gives the place the lens
  // has reached so far.
  ASSERT_EQ(focus->Focus_GetManualFocus(&position), S_OK);
  ASSERT_EQ(focus->Focus_GetAutoFocusStatus(&status), S_OK);
  // One frame has moved the lens by 20, from 500 to 520, and the status is still 0 because the
  // sharpest position has not been reached.
  EXPECT_EQ(Text(position, status), "520,0");
  // At 20 a frame, the remaining 180 up to position 700 take nine frames. A hundred are far more
  // than enough, so the check that follows also shows that the lens stops there and does not run
  // on.
  ASSERT_EQ(simctl_StepAutomatics(1, 100), 0);
  ASSERT_EQ(focus->Focus_GetManualFocus(&position), S_OK);
  ASSERT_EQ(focus->Focus_GetAutoFocusStatus(&status), S_OK);
  // The lens rests at 700 and the status has turned to 1. Both are compared in one text, so a
  // failure prints the position and the status together.
  EXPECT_EQ(Text(position, status), "700,1");
  // This has to come before the manual position. With the automatic focus still on, the following
  // frames would be free to move the lens away from where it was put.
  ASSERT_EQ(focus->Focus_SetAutoFocus(false), S_OK);
  // A position far from 700, and on the other side of the starting 500, so that any pull back
  // towards the sharpest place would be easy to see.
  ASSERT_EQ(focus->Focus_SetManualFocus(250), S_OK);
  // Ten more frames would carry the lens 200 further at the earlier pace if the automatic focus
  // were still at work.
  ASSERT_EQ(simctl_StepAutomatics(1, 10), 0);
  // Reads the simulated camera directly. The switch is off, the lens is still at 250, and the
  // status remains 1: neither switching off nor moving the lens by hand resets the last result.
  EXPECT_EQ(Focus(testing_support::CameraState()), "0,250,1");
}

}  // namespace
}  // namespace colour_interfaces_test
