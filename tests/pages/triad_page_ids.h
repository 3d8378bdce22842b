// Resource identifiers of the tests' own triad page, a resource of the test executable.
#pragma once

#define IDD_TRIAD_TEST 900
#define IDS_TITLE_TRIAD_TEST 901

#define IDC_TT_GAMMA 9001
#define IDC_TT_GAMMA_EDIT 9002
#define IDC_TT_GAMMA_SPIN 9003
#define IDC_TT_GAMMA_MIN 9004
#define IDC_TT_GAMMA_MAX 9005
#define IDC_TT_SATURATION 9011
#define IDC_TT_SATURATION_EDIT 9012
#define IDC_TT_SATURATION_SPIN 9013
#define IDC_TT_SATURATION_MIN 9014
#define IDC_TT_SATURATION_MAX 9015
