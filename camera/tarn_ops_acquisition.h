// CTarn operations (included inside the class): events, live capture, image memories and the
// capture sequence. An image memory is named by its address and its memory id, always together.
// The object keeps no acquisition state: memories, events and rings belong to the callers.

// Camera events: kind 2 frame, 8 transfer failed, 9 device reconnected, 128 device removed.
int InitEvent(HANDLE event, UINT kind);
int EnableEvent(UINT kind);
int DisableEvent(UINT kind);
int ExitEvent(UINT kind);
int EnableMessage(UINT kind, HWND window);

// Live capture; the pin starts with wait 0 and stops with wait 0x4000.
int CaptureVideo(INT wait);
int StopLiveVideo(INT wait);
int FreezeVideo(INT wait);
bool IsLive() const;
INT HasVideoStarted() const;
int ForceTrigger();

// Image memories.
int AllocImageMem(UINT width, UINT height, UINT bitsPerPixel, char** address, INT* memoryId);
// Registers the caller's own block, which stays the caller's: the library writes frames into it
// until FreeImageMem (or the camera's exit) makes it forget the block, and never frees it.
int SetAllocatedImageMem(UINT width, UINT height, UINT bitsPerPixel, char* address, INT* memoryId);
// A null address with id 0 names no memory: 0 without a library call.
int FreeImageMem(char* address, INT memoryId);
// A null address or id 0: 15 and all four outputs 0, without a library call.
int InquireImageMem(char* address, INT memoryId, INT* width, INT* height, INT* bitsPerPixel, INT* pitch);
// The destination holds at least pitch x height bytes.
int CopyImageMem(char* address, INT memoryId, char* destination);
int GetActiveImageMem(char** address, INT* memoryId);

// The capture sequence.
bool ClearSequence();
bool AddToSequence(UINT memoryId, char* address);
// The memory the camera completed most recently, or null (none yet, or the call failed).
char* GetLastSeqBuf() const;
bool LockSeqBuf(UINT memoryId, char* address);
bool UnlockSeqBuf(UINT memoryId, char* address);

INT GetVsyncCount() const;
