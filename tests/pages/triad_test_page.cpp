/*
 * Builds a property page from two tables. The constructor passes the interface list, dialog and
 * title ids to CTarnPage, then binds the triad rows, each joining five control ids to a mapping
 * and value accessors. The rows name their interface by its index in the list.
 */
#include "tests/pages/triad_test_page.h"

#include <iterator>

#include "TarnCapture.h"
#include "tests/pages/triad_page_ids.h"

namespace {

// These index kInterfaces, so both must keep the same order.
enum { kProcAmp, kSaturation };
const CTarnPage::InterfaceList kInterfaces = {{&IID_IAMVideoProcAmp, &IID_ITarnSaturation}, 2};

using Saturation = ValueMethods<ITarnSaturation, &ITarnSaturation::Saturation_GetRange,
                                &ITarnSaturation::Saturation_GetValue, &ITarnSaturation::Saturation_SetValue>;

const TriadRow kTriads[] = {
    {IDC_TT_GAMMA, IDC_TT_GAMMA_EDIT, IDC_TT_GAMMA_SPIN, IDC_TT_GAMMA_MIN, IDC_TT_GAMMA_MAX, TriadMapping::kHundredths,
     ProcAmpValue<VideoProcAmp_Gamma>::At(kProcAmp), nullptr, 0},
    {IDC_TT_SATURATION, IDC_TT_SATURATION_EDIT, IDC_TT_SATURATION_SPIN, IDC_TT_SATURATION_MIN, IDC_TT_SATURATION_MAX,
     TriadMapping::kIdentity, Saturation::At(kSaturation), nullptr, 0},
};

}  // namespace

CTriadTestPage::CTriadTestPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Triad test page"), outer, IDD_TRIAD_TEST, IDS_TITLE_TRIAD_TEST, kInterfaces) {
  // kTriads has static storage, so the rows outlive every page.
  BindTriads({kTriads, static_cast<int>(std::size(kTriads))});
}
