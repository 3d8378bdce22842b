// Resource identifiers of the property pages: dialogs, their controls and the tab titles.
#pragma once

// Tab titles (string table).
#define IDS_TITLE_COLOR_FORMAT 106
#define IDS_TITLE_IMAGE_SIZE 108
#define IDS_TITLE_IMAGE_FORMAT 115
#define IDS_TITLE_RESAMPLING 117
#define IDS_TITLE_SCALER 134

// Color Format
#define IDD_COLOR_FORMAT 110
#define IDC_CF_RGB32 1013
#define IDC_CF_RGB24 1014
#define IDC_CF_RGB565 1015
#define IDC_CF_RGB555 1016
#define IDC_CF_RGB8 1017
#define IDC_CF_Y8 1018
#define IDC_CF_RAW_BAYER 1019
#define IDC_CF_UYVY 1020
#define IDC_CF_STATUS 1072

// Image Format
#define IDD_IMAGE_FORMAT 124
#define IDC_IF_SUBTYPE 1148
#define IDC_IF_SIZE 1149
#define IDC_IF_30FPS 1256
// The number 1126 also serves the status lines of the Image Size and Resampling pages. A control
// id has to be unique within its own dialog, so pages may share numbers, but two controls that one
// page addresses may not.
#define IDC_IF_STATUS 1126

// Image Size
#define IDD_IMAGE_SIZE 112
#define IDC_IS_100 1035
#define IDC_IS_75 1036
#define IDC_IS_50 1037
#define IDC_IS_25 1038
#define IDC_IS_FREE 1039
#define IDC_IS_WIDTH 1048
#define IDC_IS_WIDTH_MAX 1040
#define IDC_IS_WIDTH_VALUE 1041
#define IDC_IS_HEIGHT 1001
#define IDC_IS_HEIGHT_MAX 1042
#define IDC_IS_HEIGHT_VALUE 1043
#define IDC_IS_X 1002
#define IDC_IS_X_MAX 1044
#define IDC_IS_X_VALUE 1045
#define IDC_IS_Y 1003
#define IDC_IS_Y_MAX 1046
#define IDC_IS_Y_VALUE 1047
#define IDC_IS_SIZE 1049
#define IDC_IS_HORZ_SUBSAMPLING 1074
#define IDC_IS_VERT_SUBSAMPLING 1075
#define IDC_IS_STATUS 1126

// Resampling: per direction "Normal", binning 2x..8x, subsampling 2x..16x.
#define IDD_RESAMPLING 125
// The resampling page names this direction to CheckOne by its first and last id, 1203 and 1217. A
// new horizontal button therefore needs a number between them, such as 1209, which is unassigned
// here, and no unrelated control of the dialog may take one.
#define IDC_RS_H_BIN_2 1203
#define IDC_RS_H_BIN_3 1204
#define IDC_RS_H_BIN_4 1205
#define IDC_RS_H_BIN_5 1206
#define IDC_RS_H_BIN_6 1207
#define IDC_RS_H_BIN_8 1208
#define IDC_RS_H_SUB_2 1210
#define IDC_RS_H_SUB_3 1211
#define IDC_RS_H_SUB_4 1212
#define IDC_RS_H_SUB_5 1213
#define IDC_RS_H_SUB_6 1214
#define IDC_RS_H_SUB_8 1215
#define IDC_RS_H_SUB_16 1216
#define IDC_RS_H_NORMAL 1217
// The vertical ids repeat the horizontal order 17 higher, so the two ranges given to CheckOne do
// not overlap: 2x binning is 1203 and 1220, Normal is 1217 and 1234.
#define IDC_RS_V_BIN_2 1220
#define IDC_RS_V_BIN_3 1221
#define IDC_RS_V_BIN_4 1222
#define IDC_RS_V_BIN_5 1223
#define IDC_RS_V_BIN_6 1224
#define IDC_RS_V_BIN_8 1225
#define IDC_RS_V_SUB_2 1227
#define IDC_RS_V_SUB_3 1228
#define IDC_RS_V_SUB_4 1229
#define IDC_RS_V_SUB_5 1230
#define IDC_RS_V_SUB_6 1231
#define IDC_RS_V_SUB_8 1232
#define IDC_RS_V_SUB_16 1233
#define IDC_RS_V_NORMAL 1234
#define IDC_RS_SIZE 1235
#define IDC_RS_STATUS 1126

// Scaler
#define IDD_SCALER 127
#define IDC_SC_FACTOR 1242
#define IDC_SC_VALUE 1246
#define IDC_SC_ANTIALIAS 1247
#define IDC_SC_MIN 1249
#define IDC_SC_MAX 1024
#define IDC_SC_STATUS 1248

// Static labels without a role of their own.
#define IDC_PAGE_LABEL -1
