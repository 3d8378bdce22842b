// The VIDEOINFO format block of every media type the pin offers.
#pragma once

#include <windows.h>
#include <strmif.h>
#include <amvideo.h>

class CVideoInfo {
 public:
  // The block every media type carries: a VIDEOINFO, colour table included.
  static constexpr ULONG kFormatSize = sizeof(VIDEOINFO);
  // What a block must hold at least to be filled: the VIDEOINFOHEADER.
  static constexpr ULONG kHeaderSize = sizeof(VIDEOINFOHEADER);

  // Fills the header from the values (a negative height is a top-down bitmap) and, where the
  // block has room for them, the bit masks of the 16-bit RGB subtypes or the grey palette. The bit rate and the
  // frame time describe `framesPerSecond`; a rate that is not a positive number leaves both 0.
  // Returns false, with the block zeroed and the reason traced, when the block is too small or
  // the size cannot be described (width not positive, height 0, image beyond 32 bits).
  static bool _FillVideoInfo(BYTE* block, ULONG blockSize, const GUID& subtype, LONG width, LONG height,
                             WORD bitsPerPixel, double framesPerSecond, DWORD traceNumber);

  // The height a format set from outside is applied with: made positive by "UseAbsHeight",
  // then negated by "UseNegHeight".
  static LONG OrientedHeight(LONG height, bool useAbsHeight, bool useNegHeight);

  // The frame time and the bit rate (bits per second of the image, saturated) of a rate.
  static void SetRate(VIDEOINFOHEADER* header, REFERENCE_TIME frameTime, double framesPerSecond);

  // How many bytes a block of the subtype needs: the header, and the grey palette of RGB8 or
  // the bit masks of the 16-bit RGB subtypes behind it.
  static ULONG ColourTableEnd(const GUID& subtype);

  // The header of a block of at least kHeaderSize bytes, else null.
  static const VIDEOINFOHEADER* Header(const AM_MEDIA_TYPE& type);
};
