// The camera API library's 230 entry points, in table order, as one list:
//   TN_ENTRY(name, (parameter list), (argument names))
// The binding resolves them by name; the simulator exports them. Entry points that the system never
// calls still belong to the list: a library without any one of them is refused.
#pragma once

#include "camera/tn_records.h"

// Shorthand for entry points that bundle many functions behind a command number, with an untyped
// buffer and its size. The compiler can't check that the buffer fits the command, so that duty
// stays with the caller. TN_ENTRY need not exist yet at this point: the body is expanded where the
// list is used, with the definition in force there. The inner parentheses matter, because they
// keep the commas of a parameter list from splitting it into several macro arguments. tn_IpConfig
// and tn_Configuration are written out in full since their parameters don't start with a camera
// handle.
#define TN_CMD(name) \
  TN_ENTRY(name, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam), (hCam, nCommand, pParam, cbSizeOfParam))
// Shorthand for a handle and one INT. Several of these are read as well as written: CTarn sends
// 0x8000 through tn_SetPixelClock, tn_SetExternalTrigger, tn_SetIOMask and tn_SetIO to get the
// current value as the result. The name passes through this macro before it reaches TN_ENTRY and
// would be expanded on the way, so an entry point must not share its name with a macro, or the
// string and the member would carry the replacement text.
#define TN_MODE(name) TN_ENTRY(name, (HCAM hCam, INT nMode), (hCam, nMode))
// Shorthand for entry points that take the handle and nothing else. The word void concerns the
// further parameters and not the result, as the typedef below gives all entry points an INT
// result. Entry points without even a handle, such as tn_GetNumberOfDevices, are written out with
// (void) as parameters and () as arguments; the two spellings differ because (void) is valid in a
// declaration but not in a call.
#define TN_VOID(name) TN_ENTRY(name, (HCAM hCam), (hCam))

// To use the list, define TN_ENTRY, write TN_ENTRY_POINTS and undefine TN_ENTRY again, so that the
// next use can give it another meaning. Order is part of the contract, since it sets both the slot
// and the index of the name. The whole list is one logical line: all rows but the last need the
// closing backslash, and a // comment inside would swallow the rows after it. The third argument
// repeats the parameter names in order, so that a definition can forward a call; the expansions in
// this header ignore it. A new row also needs a new kTnEntryPointCount.
#define TN_ENTRY_POINTS                                                                                                \
  TN_MODE(tn_SetVideoInput)                                                                                            \
  TN_MODE(tn_SetHue)                                                                                                   \
  TN_MODE(tn_SetVideoMode)                                                                                             \
  TN_MODE(tn_SetAGC)                                                                                                   \
  TN_MODE(tn_SetSyncLevel)                                                                                             \
  TN_MODE(tn_ShowColorBars)                                                                                            \
  TN_ENTRY(tn_SetScaler, (HCAM hCam, float fScaleX, float fScaleY), (hCam, fScaleX, fScaleY))                          \
  TN_MODE(tn_SetCaptureMode)                                                                                           \
  TN_MODE(tn_SetHorFilter)                                                                                             \
  TN_MODE(tn_SetVertFilter)                                                                                            \
  TN_VOID(tn_EnableDDOverlay)                                                                                          \
  TN_VOID(tn_DisableDDOverlay)                                                                                         \
  TN_VOID(tn_ShowDDOverlay)                                                                                            \
  TN_VOID(tn_HideDDOverlay)                                                                                            \
  TN_MODE(tn_ScaleDDOverlay)                                                                                           \
  TN_MODE(tn_SetDDUpdateTime)                                                                                          \
  TN_ENTRY(tn_GetCurrentField, (HCAM hCam, INT * pField), (hCam, pField))                                              \
  TN_ENTRY(tn_SetVideoSize, (HCAM hCam, INT x, INT y, INT width, INT height), (hCam, x, y, width, height))             \
  TN_ENTRY(tn_SetKeyOffset, (HCAM hCam, INT nOffsetX, INT nOffsetY), (hCam, nOffsetX, nOffsetY))                       \
  TN_ENTRY(tn_PrepareStealVideo, (HCAM hCam, INT nMode, ULONG ulColorMode), (hCam, nMode, ulColorMode))                \
  TN_ENTRY(tn_SetParentHwnd, (HCAM hCam, HWND hWnd), (hCam, hWnd))                                                     \
  TN_MODE(tn_SetUpdateMode)                                                                                            \
  TN_MODE(tn_OvlSurfaceOffWhileMove)                                                                                   \
  TN_ENTRY(tn_GetPciSlot, (HCAM hCam, INT * pnSlot), (hCam, pnSlot))                                                   \
  TN_ENTRY(tn_GetIRQ, (HCAM hCam, INT * pnIrq), (hCam, pnIrq))                                                         \
  TN_ENTRY(tn_SetToggleMode, (HCAM hCam, INT nInput1, INT nInput2, INT nInput3, INT nInput4),                          \
           (hCam, nInput1, nInput2, nInput3, nInput4))                                                                 \
  TN_MODE(tn_SetSync)                                                                                                  \
  TN_ENTRY(tn_SetVideoCrossbar, (HCAM hCam, INT nIn, INT nOut), (hCam, nIn, nOut))                                     \
  TN_ENTRY(tn_InitBoard, (HCAM * phCam, HWND hWnd), (phCam, hWnd))                                                     \
  TN_VOID(tn_ExitBoard)                                                                                                \
  TN_ENTRY(tn_InitMirel, (HCAM * phCam, HWND hWnd), (phCam, hWnd))                                                     \
  TN_VOID(tn_ExitMirel)                                                                                                \
  TN_VOID(tn_GetBoardType)                                                                                             \
  TN_ENTRY(tn_GetBoardInfo, (HCAM hCam, void* pInfo), (hCam, pInfo))                                                   \
  TN_ENTRY(tn_BoardStatus, (HCAM hCam, INT nInfo, ULONG ulValue), (hCam, nInfo, ulValue))                              \
  TN_ENTRY(tn_GetNumberOfDevices, (void), ())                                                                          \
  TN_ENTRY(tn_GetNumberOfBoards, (INT * pnNumBoards), (pnNumBoards))                                                   \
  TN_MODE(tn_StopLiveVideo)                                                                                            \
  TN_MODE(tn_FreezeVideo)                                                                                              \
  TN_MODE(tn_CaptureVideo)                                                                                             \
  TN_ENTRY(tn_IsVideoFinish, (HCAM hCam, INT * pValue), (hCam, pValue))                                                \
  TN_ENTRY(tn_HasVideoStarted, (HCAM hCam, INT * pValue), (hCam, pValue))                                              \
  TN_ENTRY(tn_SetSaturation, (HCAM hCam, INT nChromU, INT nChromV), (hCam, nChromU, nChromV))                          \
  TN_MODE(tn_SetBrightness)                                                                                            \
  TN_MODE(tn_SetContrast)                                                                                              \
  TN_MODE(tn_SetGamma)                                                                                                 \
  TN_ENTRY(tn_AllocImageMem, (HCAM hCam, INT width, INT height, INT bitsPerPixel, char** ppcMem, INT* pnMemId),        \
           (hCam, width, height, bitsPerPixel, ppcMem, pnMemId))                                                       \
  TN_ENTRY(tn_SetImageMem, (HCAM hCam, char* pcMem, INT nMemId), (hCam, pcMem, nMemId))                                \
  TN_ENTRY(tn_FreeImageMem, (HCAM hCam, char* pcMem, INT nMemId), (hCam, pcMem, nMemId))                               \
  TN_ENTRY(tn_GetImageMem, (HCAM hCam, void** ppMem), (hCam, ppMem))                                                   \
  TN_ENTRY(tn_GetActiveImageMem, (HCAM hCam, char** ppcMem, INT* pnMemId), (hCam, ppcMem, pnMemId))                    \
  TN_ENTRY(tn_InquireImageMem,                                                                                         \
           (HCAM hCam, char* pcMem, INT nMemId, INT* pnWidth, INT* pnHeight, INT* pnBits, INT* pnPitch),               \
           (hCam, pcMem, nMemId, pnWidth, pnHeight, pnBits, pnPitch))                                                  \
  TN_ENTRY(tn_GetImageMemPitch, (HCAM hCam, INT * pnPitch), (hCam, pnPitch))                                           \
  TN_ENTRY(tn_SetAllocatedImageMem, (HCAM hCam, INT width, INT height, INT bitsPerPixel, char* pcMem, INT* pnMemId),   \
           (hCam, width, height, bitsPerPixel, pcMem, pnMemId))                                                        \
  TN_ENTRY(tn_SaveImageMem, (HCAM hCam, const char* pszFile, char* pcMem, INT nMemId), (hCam, pszFile, pcMem, nMemId)) \
  TN_ENTRY(tn_CopyImageMem, (HCAM hCam, char* pcSource, INT nMemId, char* pcDest), (hCam, pcSource, nMemId, pcDest))   \
  TN_ENTRY(tn_CopyImageMemLines, (HCAM hCam, char* pcSource, INT nMemId, INT nLines, char* pcDest),                    \
           (hCam, pcSource, nMemId, nLines, pcDest))                                                                   \
  TN_ENTRY(tn_AddToSequence, (HCAM hCam, char* pcMem, INT nMemId), (hCam, pcMem, nMemId))                              \
  TN_VOID(tn_ClearSequence)                                                                                            \
  TN_ENTRY(tn_GetActSeqBuf, (HCAM hCam, INT * pnNum, char** ppcMem, char** ppcMemLast),                                \
           (hCam, pnNum, ppcMem, ppcMemLast))                                                                          \
  TN_ENTRY(tn_LockSeqBuf, (HCAM hCam, INT nNum, char* pcMem), (hCam, nNum, pcMem))                                     \
  TN_ENTRY(tn_UnlockSeqBuf, (HCAM hCam, INT nNum, char* pcMem), (hCam, nNum, pcMem))                                   \
  TN_ENTRY(tn_SetImageSize, (HCAM hCam, INT x, INT y), (hCam, x, y))                                                   \
  TN_ENTRY(tn_SetImagePos, (HCAM hCam, INT x, INT y), (hCam, x, y))                                                    \
  TN_ENTRY(tn_GetError, (HCAM hCam, INT * pnError, char** ppszError), (hCam, pnError, ppszError))                      \
  TN_MODE(tn_SetErrorReport)                                                                                           \
  TN_ENTRY(tn_ReadEEPROM, (HCAM hCam, INT nAddress, char* pcBuffer, INT nCount), (hCam, nAddress, pcBuffer, nCount))   \
  TN_ENTRY(tn_WriteEEPROM, (HCAM hCam, INT nAddress, char* pcBuffer, INT nCount), (hCam, nAddress, pcBuffer, nCount))  \
  TN_ENTRY(tn_SaveImage, (HCAM hCam, const char* pszFile), (hCam, pszFile))                                            \
  TN_MODE(tn_SetColorMode)                                                                                             \
  TN_ENTRY(tn_GetColorDepth, (HCAM hCam, INT * pnColorDepth, INT * pnColorMode), (hCam, pnColorDepth, pnColorMode))    \
  TN_ENTRY(tn_RenderBitmap, (HCAM hCam, INT nMemId, HWND hWnd, INT nMode), (hCam, nMemId, hWnd, nMode))                \
  TN_MODE(tn_SetDisplayMode)                                                                                           \
  TN_ENTRY(tn_GetDC, (HCAM hCam, HDC * phDC), (hCam, phDC))                                                            \
  TN_ENTRY(tn_ReleaseDC, (HCAM hCam, HDC hDC), (hCam, hDC))                                                            \
  TN_VOID(tn_UpdateDisplay)                                                                                            \
  TN_ENTRY(tn_SetDisplaySize, (HCAM hCam, INT x, INT y), (hCam, x, y))                                                 \
  TN_ENTRY(tn_SetDisplayPos, (HCAM hCam, INT x, INT y), (hCam, x, y))                                                  \
  TN_ENTRY(tn_LockDDOverlayMem, (HCAM hCam, void** ppMem, INT* pnPitch), (hCam, ppMem, pnPitch))                       \
  TN_VOID(tn_UnlockDDOverlayMem)                                                                                       \
  TN_ENTRY(tn_LockDDMem, (HCAM hCam, void** ppMem, INT* pnPitch), (hCam, ppMem, pnPitch))                              \
  TN_VOID(tn_UnlockDDMem)                                                                                              \
  TN_ENTRY(tn_GetDDOvlSurface, (HCAM hCam, void** ppSurface), (hCam, ppSurface))                                       \
  TN_ENTRY(tn_SetKeyColor, (HCAM hCam, INT r, INT g, INT b), (hCam, r, g, b))                                          \
  TN_MODE(tn_StealVideo)                                                                                               \
  TN_ENTRY(tn_SetHwnd, (HCAM hCam, HWND hWnd), (hCam, hWnd))                                                           \
  TN_ENTRY(tn_GetVsyncCount, (HCAM hCam, LONG * plIntr, LONG * plActIntr), (hCam, plIntr, plActIntr))                  \
  TN_ENTRY(tn_GetOsVersion, (void), ())                                                                                \
  TN_ENTRY(tn_GetDLLVersion, (void), ())                                                                               \
  TN_ENTRY(tn_InitEvent, (HCAM hCam, HANDLE hEvent, INT nWhich), (hCam, hEvent, nWhich))                               \
  TN_MODE(tn_ExitEvent)                                                                                                \
  TN_MODE(tn_EnableEvent)                                                                                              \
  TN_MODE(tn_DisableEvent)                                                                                             \
  TN_MODE(tn_SetIO)                                                                                                    \
  TN_ENTRY(tn_SetFlashStrobe, (HCAM hCam, INT nMode, INT nLine), (hCam, nMode, nLine))                                 \
  TN_MODE(tn_SetExternalTrigger)                                                                                       \
  TN_ENTRY(tn_SetRopEffect, (HCAM hCam, INT nEffect, INT nParam, INT nReserved), (hCam, nEffect, nParam, nReserved))   \
  TN_ENTRY(tn_InitCamera, (HCAM * phCam, HWND hWnd), (phCam, hWnd))                                                    \
  TN_VOID(tn_ExitCamera)                                                                                               \
  TN_ENTRY(tn_GetCameraInfo, (HCAM hCam, TN_CAMINFO * pInfo), (hCam, pInfo))                                           \
  TN_ENTRY(tn_CameraStatus, (HCAM hCam, INT nInfo, ULONG ulValue), (hCam, nInfo, ulValue))                             \
  TN_VOID(tn_GetCameraType)                                                                                            \
  TN_ENTRY(tn_GetNumberOfCameras, (INT * pnNumCams), (pnNumCams))                                                      \
  TN_ENTRY(tn_GetPixelClockRange, (HCAM hCam, INT * pnMin, INT * pnMax), (hCam, pnMin, pnMax))                         \
  TN_MODE(tn_SetPixelClock)                                                                                            \
  TN_VOID(tn_GetUsedBandwidth)                                                                                         \
  TN_ENTRY(tn_GetFrameTimeRange, (HCAM hCam, double* pMin, double* pMax, double* pInc), (hCam, pMin, pMax, pInc))      \
  TN_ENTRY(tn_SetFrameRate, (HCAM hCam, double dFps, double* pNewFps), (hCam, dFps, pNewFps))                          \
  TN_ENTRY(tn_GetExposureRange, (HCAM hCam, double* pMin, double* pMax, double* pInc), (hCam, pMin, pMax, pInc))       \
  TN_ENTRY(tn_SetExposureTime, (HCAM hCam, double dExposure, double* pNewExposure), (hCam, dExposure, pNewExposure))   \
  TN_ENTRY(tn_GetFramesPerSecond, (HCAM hCam, double* pFps), (hCam, pFps))                                             \
  TN_MODE(tn_SetIOMask)                                                                                                \
  TN_ENTRY(tn_GetSensorInfo, (HCAM hCam, TN_SENSORINFO * pInfo), (hCam, pInfo))                                        \
  TN_ENTRY(tn_GetRevisionInfo, (HCAM hCam, void* pRevisionInfo), (hCam, pRevisionInfo))                                \
  TN_MODE(tn_EnableAutoExit)                                                                                           \
  TN_ENTRY(tn_EnableMessage, (HCAM hCam, INT nWhich, HWND hWnd), (hCam, nWhich, hWnd))                                 \
  TN_ENTRY(tn_SetHardwareGain, (HCAM hCam, INT nMaster, INT nRed, INT nGreen, INT nBlue),                              \
           (hCam, nMaster, nRed, nGreen, nBlue))                                                                       \
  TN_MODE(tn_SetRenderMode)                                                                                            \
  TN_MODE(tn_SetWhiteBalance)                                                                                          \
  TN_ENTRY(tn_SetWhiteBalanceMultipliers, (HCAM hCam, double dRed, double dGreen, double dBlue),                       \
           (hCam, dRed, dGreen, dBlue))                                                                                \
  TN_ENTRY(tn_GetWhiteBalanceMultipliers, (HCAM hCam, double* pRed, double* pGreen, double* pBlue),                    \
           (hCam, pRed, pGreen, pBlue))                                                                                \
  TN_MODE(tn_SetEdgeEnhancement)                                                                                       \
  TN_ENTRY(tn_SetColorCorrection, (HCAM hCam, INT nMode, double* pFactor), (hCam, nMode, pFactor))                     \
  TN_ENTRY(tn_SetBlCompensation, (HCAM hCam, INT nMode, INT nOffset, INT nReserved),                                   \
           (hCam, nMode, nOffset, nReserved))                                                                          \
  TN_ENTRY(tn_SetBadPixelCorrection, (HCAM hCam, INT nMode, INT nThreshold), (hCam, nMode, nThreshold))                \
  TN_ENTRY(tn_LoadBadPixelCorrectionTable, (HCAM hCam, const char* pszFile), (hCam, pszFile))                          \
  TN_ENTRY(tn_SaveBadPixelCorrectionTable, (HCAM hCam, const char* pszFile), (hCam, pszFile))                          \
  TN_ENTRY(tn_SetBadPixelCorrectionTable, (HCAM hCam, INT nMode, WORD * pList), (hCam, nMode, pList))                  \
  TN_ENTRY(tn_SetMemoryMode, (HCAM hCam, INT nCount, INT nDelay), (hCam, nCount, nDelay))                              \
  TN_ENTRY(tn_TransferImage, (HCAM hCam, INT nMemId, INT nSeqId, INT nImage, INT nReserved),                           \
           (hCam, nMemId, nSeqId, nImage, nReserved))                                                                  \
  TN_ENTRY(tn_TransferMemorySequence, (HCAM hCam, INT nSeqId, INT nStart, INT nCount, INT nSeqPos),                    \
           (hCam, nSeqId, nStart, nCount, nSeqPos))                                                                    \
  TN_ENTRY(tn_MemoryFreezeVideo, (HCAM hCam, INT nMemId, INT nWait), (hCam, nMemId, nWait))                            \
  TN_ENTRY(tn_GetLastMemorySequence, (HCAM hCam, INT * pnSeqId), (hCam, pnSeqId))                                      \
  TN_ENTRY(tn_GetNumberOfMemoryImages, (HCAM hCam, INT nSeqId, INT * pnCount), (hCam, nSeqId, pnCount))                \
  TN_ENTRY(tn_GetMemorySequenceWindow,                                                                                 \
           (HCAM hCam, INT nSeqId, INT * pnLeft, INT * pnTop, INT * pnRight, INT * pnBottom),                          \
           (hCam, nSeqId, pnLeft, pnTop, pnRight, pnBottom))                                                           \
  TN_ENTRY(tn_IsMemoryBoardConnected, (HCAM hCam, INT * pbConnected), (hCam, pbConnected))                             \
  TN_MODE(tn_ResetMemory)                                                                                              \
  TN_MODE(tn_SetSubSampling)                                                                                           \
  TN_VOID(tn_ForceTrigger)                                                                                             \
  TN_VOID(tn_GetBusSpeed)                                                                                              \
  TN_MODE(tn_SetBinning)                                                                                               \
  TN_VOID(tn_ResetToDefault)                                                                                           \
  TN_ENTRY(tn_LoadParameters, (HCAM hCam, const char* pszFile), (hCam, pszFile))                                       \
  TN_ENTRY(tn_SaveParameters, (HCAM hCam, const char* pszFile), (hCam, pszFile))                                       \
  TN_ENTRY(tn_GetGlobalFlashDelays, (HCAM hCam, ULONG * pulDelay, ULONG * pulDuration), (hCam, pulDelay, pulDuration)) \
  TN_ENTRY(tn_SetFlashDelay, (HCAM hCam, INT nDelay, INT nDuration), (hCam, nDelay, nDuration))                        \
  TN_ENTRY(tn_LoadImage, (HCAM hCam, const char* pszFile), (hCam, pszFile))                                            \
  TN_ENTRY(tn_SetImageAOI, (HCAM hCam, INT x, INT y, INT width, INT height), (hCam, x, y, width, height))              \
  TN_MODE(tn_SetCameraID)                                                                                              \
  TN_MODE(tn_SetBayerConversion)                                                                                       \
  TN_MODE(tn_SetTestImage)                                                                                             \
  TN_MODE(tn_SetHardwareGamma)                                                                                         \
  TN_ENTRY(tn_GetCameraList, (TN_CAMERA_LIST * pList), (pList))                                                        \
  TN_ENTRY(tn_SetAOI, (HCAM hCam, INT nType, INT * pnX, INT * pnY, INT * pnWidth, INT * pnHeight),                     \
           (hCam, nType, pnX, pnY, pnWidth, pnHeight))                                                                 \
  TN_ENTRY(tn_SetAutoParameter, (HCAM hCam, INT nParam, double* pValue1, double* pValue2),                             \
           (hCam, nParam, pValue1, pValue2))                                                                           \
  TN_ENTRY(tn_GetAutoInfo, (HCAM hCam, TN_AUTO_INFO * pInfo), (hCam, pInfo))                                           \
  TN_ENTRY(tn_ConvertImage,                                                                                            \
           (HCAM hCam, char* pcSource, INT nSourceId, char** ppcDest, INT* pnDestId, INT* pnReserved),                 \
           (hCam, pcSource, nSourceId, ppcDest, pnDestId, pnReserved))                                                 \
  TN_ENTRY(tn_SetConvertParam,                                                                                         \
           (HCAM hCam, INT bColorCorrection, INT nBayerMode, INT nColorMode, INT nGamma, double* pWbMultipliers),      \
           (hCam, bColorCorrection, nBayerMode, nColorMode, nGamma, pWbMultipliers))                                   \
  TN_ENTRY(tn_SaveImageEx, (HCAM hCam, const char* pszFile, INT nFormat, INT nParam),                                  \
           (hCam, pszFile, nFormat, nParam))                                                                           \
  TN_ENTRY(tn_SaveImageMemEx, (HCAM hCam, const char* pszFile, char* pcMem, INT nMemId, INT nFormat, INT nParam),      \
           (hCam, pszFile, pcMem, nMemId, nFormat, nParam))                                                            \
  TN_ENTRY(tn_LoadImageMem, (HCAM hCam, const char* pszFile, char** ppcMem, INT* pnMemId),                             \
           (hCam, pszFile, ppcMem, pnMemId))                                                                           \
  TN_MODE(tn_SetTriggerDelay)                                                                                          \
  TN_MODE(tn_SetGainBoost)                                                                                             \
  TN_MODE(tn_SetLED)                                                                                                   \
  TN_MODE(tn_SetGlobalShutter)                                                                                         \
  TN_ENTRY(tn_SetExtendedRegister, (HCAM hCam, INT nIndex, WORD wValue), (hCam, nIndex, wValue))                       \
  TN_ENTRY(tn_SetHWGainFactor, (HCAM hCam, INT nMode, INT nFactor), (hCam, nMode, nFactor))                            \
  TN_MODE(tn_Renumerate)                                                                                               \
  TN_ENTRY(tn_GetHdrMode, (HCAM hCam, INT * pnMode), (hCam, pnMode))                                                   \
  TN_MODE(tn_EnableHdr)                                                                                                \
  TN_ENTRY(tn_SetHdrKneepoints, (HCAM hCam, void* pKneepoints, INT cbSize), (hCam, pKneepoints, cbSize))               \
  TN_ENTRY(tn_GetHdrKneepoints, (HCAM hCam, void* pKneepoints, INT cbSize), (hCam, pKneepoints, cbSize))               \
  TN_ENTRY(tn_GetHdrKneepointInfo, (HCAM hCam, void* pInfo, INT cbSize), (hCam, pInfo, cbSize))                        \
  TN_ENTRY(tn_SetOptimalCameraTiming, (HCAM hCam, INT nMode, INT nTimeout, INT * pnMaxPixelClock, double* pMaxFps),    \
           (hCam, nMode, nTimeout, pnMaxPixelClock, pMaxFps))                                                          \
  TN_ENTRY(tn_GetEthDeviceInfo, (HCAM hCam, void* pInfo, UINT cbSize), (hCam, pInfo, cbSize))                          \
  TN_ENTRY(tn_SetPersistentIpCfg, (HCAM hCam, void* pConfig, UINT cbSize), (hCam, pConfig, cbSize))                    \
  TN_ENTRY(tn_SetStarterFirmware, (HCAM hCam, const char* pszPath, UINT cchPath), (hCam, pszPath, cchPath))            \
  TN_ENTRY(tn_SetAutoCfgIpSetup, (INT nAdapterId, const void* pSetup, UINT cbSize), (nAdapterId, pSetup, cbSize))      \
  TN_ENTRY(tn_SetPacketFilter, (INT nAdapterId, UINT uFilter), (nAdapterId, uFilter))                                  \
  TN_ENTRY(tn_GetComportNumber, (HCAM hCam, UINT * puPort), (hCam, puPort))                                            \
  TN_ENTRY(tn_GetSupportedTestImages, (HCAM hCam, INT * pnImages), (hCam, pnImages))                                   \
  TN_ENTRY(tn_GetTestImageValueRange, (HCAM hCam, INT nImage, INT * pnMin, INT * pnMax), (hCam, nImage, pnMin, pnMax)) \
  TN_ENTRY(tn_SetSensorTestImage, (HCAM hCam, INT nParam1, INT nParam2), (hCam, nParam1, nParam2))                     \
  TN_ENTRY(tn_GetExtendedRegister, (HCAM hCam, INT nIndex, WORD * pwValue), (hCam, nIndex, pwValue))                   \
  TN_ENTRY(tn_WriteI2C, (HCAM hCam, INT nDevice, INT nRegister, BYTE * pbData, INT nLength),                           \
           (hCam, nDevice, nRegister, pbData, nLength))                                                                \
  TN_ENTRY(tn_ReadI2C, (HCAM hCam, INT nDevice, INT nRegister, BYTE * pbData, INT nLength),                            \
           (hCam, nDevice, nRegister, pbData, nLength))                                                                \
  TN_ENTRY(tn_GetImageHistogram, (HCAM hCam, INT nMemId, INT nColorMode, DWORD * pHistogram),                          \
           (hCam, nMemId, nColorMode, pHistogram))                                                                     \
  TN_ENTRY(tn_SetCameraLUT, (HCAM hCam, UINT nMode, UINT nEntries, double* pRedGrey, double* pGreen, double* pBlue),   \
           (hCam, nMode, nEntries, pRedGrey, pGreen, pBlue))                                                           \
  TN_ENTRY(tn_GetCameraLUT, (HCAM hCam, UINT nMode, UINT nEntries, double* pRedGrey, double* pGreen, double* pBlue),   \
           (hCam, nMode, nEntries, pRedGrey, pGreen, pBlue))                                                           \
  TN_ENTRY(tn_SetColorConverter, (HCAM hCam, INT nColorMode, INT nConverter), (hCam, nColorMode, nConverter))          \
  TN_ENTRY(tn_GetColorConverter, (HCAM hCam, INT nColorMode, INT * pnCurrent, INT * pnDefault, INT * pnSupported),     \
           (hCam, nColorMode, pnCurrent, pnDefault, pnSupported))                                                      \
  TN_ENTRY(tn_WaitForNextImage, (HCAM hCam, UINT uTimeout, char** ppcMem, INT* pnMemId),                               \
           (hCam, uTimeout, ppcMem, pnMemId))                                                                          \
  TN_MODE(tn_InitImageQueue)                                                                                           \
  TN_VOID(tn_ExitImageQueue)                                                                                           \
  TN_ENTRY(tn_SetTimeout, (HCAM hCam, UINT nMode, UINT uTimeout), (hCam, nMode, uTimeout))                             \
  TN_ENTRY(tn_GetTimeout, (HCAM hCam, UINT nMode, UINT * puTimeout), (hCam, nMode, puTimeout))                         \
  TN_ENTRY(tn_GetSensorScalerInfo, (HCAM hCam, void* pInfo, INT cbSize), (hCam, pInfo, cbSize))                        \
  TN_ENTRY(tn_SetSensorScaler, (HCAM hCam, UINT nMode, double dFactor), (hCam, nMode, dFactor))                        \
  TN_ENTRY(tn_GetImageInfo, (HCAM hCam, INT nMemId, void* pInfo, INT cbSize), (hCam, nMemId, pInfo, cbSize))           \
  TN_ENTRY(tn_GetDuration, (HCAM hCam, UINT nMode, INT * pnTime), (hCam, nMode, pnTime))                               \
  TN_CMD(tn_DirectRenderer)                                                                                            \
  TN_CMD(tn_ImageFormat)                                                                                               \
  TN_CMD(tn_FaceDetection)                                                                                             \
  TN_CMD(tn_Focus)                                                                                                     \
  TN_CMD(tn_ImageStabilization)                                                                                        \
  TN_CMD(tn_ScenePreset)                                                                                               \
  TN_CMD(tn_Zoom)                                                                                                      \
  TN_CMD(tn_Sharpness)                                                                                                 \
  TN_CMD(tn_Saturation)                                                                                                \
  TN_CMD(tn_TriggerDebounce)                                                                                           \
  TN_CMD(tn_ColorTemperature)                                                                                          \
  TN_CMD(tn_HotPixel)                                                                                                  \
  TN_CMD(tn_AOI)                                                                                                       \
  TN_CMD(tn_Transfer)                                                                                                  \
  TN_ENTRY(tn_IpConfig, (INT nAdapterId, UINT nCommand, void* pParam, UINT cbSizeOfParam),                             \
           (nAdapterId, nCommand, pParam, cbSizeOfParam))                                                              \
  TN_CMD(tn_DeviceFeature)                                                                                             \
  TN_ENTRY(tn_Configuration, (UINT nCommand, void* pParam, UINT cbSizeOfParam), (nCommand, pParam, cbSizeOfParam))     \
  TN_CMD(tn_Exposure)                                                                                                  \
  TN_CMD(tn_Trigger)                                                                                                   \
  TN_CMD(tn_CaptureStatus)                                                                                             \
  TN_CMD(tn_BootBoost)                                                                                                 \
  TN_CMD(tn_IO)                                                                                                        \
  TN_CMD(tn_AutoParameter)                                                                                             \
  TN_CMD(tn_Convert)                                                                                                   \
  TN_CMD(tn_ParameterSet)                                                                                              \
  TN_CMD(tn_EdgeEnhancement)                                                                                           \
  TN_CMD(tn_PixelClock)                                                                                                \
  TN_CMD(tn_DeviceInfo)                                                                                                \
  TN_CMD(tn_ImageFile)                                                                                                 \
  TN_CMD(tn_Blacklevel)

// Function pointer types PFN_tn_<name>.
#define TN_ENTRY(name, params, args) typedef INT(WINAPI* PFN_##name) params;
// Turns each row into a function pointer type; tn_SetHue, for example, gives typedef INT(WINAPI*
// PFN_tn_SetHue)(HCAM hCam, INT nMode). The semicolon is part of the definition, so none follows
// here. The functions are found by name at run time, which means the compiler can't compare these
// parameter lists with the library's. A wrong type or a missing parameter still builds and goes
// wrong in the call; with the stdcall convention of 32-bit Windows it also unbalances the stack.
// The record types named in the list must be declared by now, hence the include at the top.
TN_ENTRY_POINTS
#undef TN_ENTRY

// The table, one named pointer per entry point, in list order.
struct TnEntryPoints {
// Each row becomes one member whose type is the typedef made above, so the parameter list isn't
// needed again. The member bears the exact name of the entry point, which is what lets CTarn pick
// a function with &TnEntryPoints::tn_SetFrameRate and get its parameter types along with it. A
// misspelt name in such a call is a compile error and not a failed lookup at run time.
#define TN_ENTRY(name, params, args) PFN_##name name;
  // Members follow the list, so slot i belongs to kTnEntryPointNames[i]: tn_SetVideoInput is 0,
  // tn_SetHue is 1 and tn_SetVideoMode is 2, which puts tn_SetVideoMode at byte 16 with 8-byte
  // pointers. Nothing but these pointers may be added to the struct, or the size check below
  // fails. The members have no initialisers, so a table declared as a plain local holds
  // indeterminate pointers until it is zeroed or filled.
  TN_ENTRY_POINTS
#undef TN_ENTRY
};

// Written by hand, because the list itself yields no count. It is the bound of the name array as
// well as the number that the size check compares against, so it has to change in step with each
// row added or removed.
constexpr int kTnEntryPointCount = 230;
// Stops the build when list and count disagree. With 8-byte pointers the table must take 230 * 8 =
// 1840 bytes; one more row would make it 1848. The sum relies on function pointers being as large
// as void*, as they are on Windows, and on there being no padding between members of equal size.
// It proves the number of rows and not their order or their signatures, so two swapped rows pass;
// names and slots still agree then, as both come from the same list.
static_assert(sizeof(TnEntryPoints) == kTnEntryPointCount * sizeof(void*), "230 entry points");

// The names in table order.
extern const char* const kTnEntryPointNames[kTnEntryPointCount];
