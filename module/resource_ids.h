// Resource identifiers of TarnCapture.ax.
#pragma once

// Capture Device Manager
#define IDD_DEVICE_MANAGER 120
#define IDC_DEVICE_LIST 1077
#define IDC_ADD_DEVICE 1080
#define IDC_REMOVE_DEVICE 1081
#define IDC_STATUS_TEXT 1084
#define IDC_USE_CAMERA_NAMES 1152
#define IDC_AUTOMATIC_REGISTER 1153
