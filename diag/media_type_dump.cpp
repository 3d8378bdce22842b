/*
 * Writes DirectShow media types to the trace as readable text, either one alone or two side by
 * side. The free functions at the end forward to one shared MediaTypeDumper, whose two methods
 * follow the same path: normalise the section mask, trace a title, stop if no sink is interested
 * or a pointer is null, then print the chosen sections. GUIDs are printed through diag::GuidName,
 * and the format block is read only after VideoInfo has checked its kind and size. The media types
 * are only read, and the trace mask is the state that decides what gets written.
 */
#include "diag/media_type_dump.h"

#include <dshow.h>

#include <string>

#include "diag/trace.h"
#include "diag/guid_names.h"

namespace {

// Section bits may be combined: 0x21 asks for the type GUIDs and the compact line. A bit's
// position matches the number in its section heading, so 0x8, bit 3, selects section 3.
constexpr DWORD kSectionType = 0x1;
constexpr DWORD kSectionRoot = 0x2;
constexpr DWORD kSectionFormat = 0x4;
constexpr DWORD kSectionVideoInfo = 0x8;
constexpr DWORD kSectionBitmapInfo = 0x10;
constexpr DWORD kSectionCompact = 0x20;

// This text and the two below are passed to Line as the format string with no arguments, so they
// must not contain a percent sign.
const char kNoVideoInfo[] =
    "\t\t3. format details VIDEOINFOHEADER: not available for formats other than VIDEOINFOHEADER.\n";
const char kNoBitmapInfo[] =
    "\t\t4. format details BITMAPINFOHEADER: not available for formats other than BITMAPINFOHEADER.\n";
const char kNoCompact[] = "\t\t5. compact view: not available for formats other than BITMAPINFOHEADER.\n";

// Zero means everything, and bits above the six known ones are dropped. For example, 0 becomes 63
// and 0x41 becomes 0x1, while 0x40 alone becomes 0, which leaves just the title.
DWORD Sections(DWORD requested) { return (requested == 0 ? 63 : requested) & 63; }

// Returns a view into the media type's own format block, or null when it cannot be read as a
// VIDEOINFOHEADER. The pointer is valid only as long as that block. FORMAT_VideoInfo2 also gives
// null, because its header has a different layout.
const VIDEOINFOHEADER* VideoInfo(const AM_MEDIA_TYPE* type) {
  // The size test keeps later field reads inside the block: a matching GUID alone does not prove
  // that cbFormat bytes cover the whole header.
  if (!IsEqualGUID(type->formattype, FORMAT_VideoInfo) || type->pbFormat == nullptr ||
      type->cbFormat < sizeof(VIDEOINFOHEADER))
    return nullptr;
  return reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
}

// AvgTimePerFrame counts 100-nanosecond units, so 10,000,000 of them make a second: 400000 gives
// 25.00. Zero or negative durations give 0.0, which avoids a division by zero.
double Fps(const VIDEOINFOHEADER* info) {
  return info->AvgTimePerFrame > 0 ? 10000000.0 / static_cast<double>(info->AvgTimePerFrame) : 0.0;
}

// Nothing to write unless a sink takes dumps or errors: skip the formatting work.
bool Active() { return (diag::g_traceMask.load() & (kTraceDumps | kTraceError)) != 0; }

// Tests the dump bit again because Active also lets a mask with only the error bit through. In
// that case the callers still evaluate their arguments, but nothing is written here.
void Line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (diag::g_traceMask.load() & kTraceDumps) diag::TraceFormatted(kTraceDumps, format, args);
  va_end(args);
}

}  // namespace

// The dumper is constructed on the first call, and later calls return the same object.
MediaTypeDumper& MediaTypeDumper::Instance() {
  static MediaTypeDumper dumper;
  return dumper;
}

// Accepts a null label, printed as empty text, and a null type, reported as an error after the
// title so that the label shows which dump failed.
void MediaTypeDumper::Dump(const char* label, const AM_MEDIA_TYPE* type, DWORD sections) {
  sections = Sections(sections);
  Trace(kTraceDumps, "~~~ MediaType dump ~~~~~~~~~ %s ~~~\n", label ? label : "");
  if (!Active()) return;
  if (type == nullptr) {
    Trace(kTraceError, "\t\tERROR: pMediaType == NULL!\n");
    return;
  }
  if (sections & kSectionType) {
    Line("\t\t0. type:\n");
    // The temporary GuidText lives until the end of the full statement, so its c_str() stays valid
    // during the call. Storing that pointer for a later statement would leave it dangling.
    Line("\t\t\t.majortype==%s\n", diag::GuidName(type->majortype).c_str());
    Line("\t\t\t.subtype==%s\n", diag::GuidName(type->subtype).c_str());
  }
  if (sections & kSectionRoot) {
    Line("\t\t1. root fields:\n");
    Line("\t\t\t.lSampleSize==%d\n", static_cast<int>(type->lSampleSize));
    Line("\t\t\t.bFixedSizeSamples==%d\n", static_cast<int>(type->bFixedSizeSamples));
    Line("\t\t\t.bTemporalCompression==%d\n", static_cast<int>(type->bTemporalCompression));
    Line("\t\t\t.pUnk==%p\n", static_cast<void*>(type->pUnk));
  }
  if (sections & kSectionFormat) {
    Line("\t\t2. format:\n");
    Line("\t\t\t.formattype==%s\n", diag::GuidName(type->formattype).c_str());
    Line("\t\t\t.cbFormat==%d\n", static_cast<int>(type->cbFormat));
    // Prints the address of the format block, not its contents; sections 3 to 5 decode it.
    Line("\t\t\t.pbFormat==%p\n", static_cast<void*>(type->pbFormat));
  }
  // Looked up once for the three sections below. Null makes each requested one print its "not
  // available" line instead of reading the block.
  const VIDEOINFOHEADER* info = VideoInfo(type);
  if (sections & kSectionVideoInfo) {
    if (info == nullptr) {
      Line(kNoVideoInfo);
    } else {
      const RECT& s = info->rcSource;
      const RECT& t = info->rcTarget;
      Line("\t\t3. format details VIDEOINFOHEADER:\n");
      Line("\t\t\t.rcSource=={%d,%d,%d,%d}\n", (int)s.left, (int)s.top, (int)s.right, (int)s.bottom);
      Line("\t\t\t.rcTarget=={%d,%d,%d,%d}\n", (int)t.left, (int)t.top, (int)t.right, (int)t.bottom);
      Line("\t\t\t.AvgTimePerFrame==%lld\n", static_cast<long long>(info->AvgTimePerFrame));
      Line("\t\t\t.dwBitRate==%d\n", static_cast<int>(info->dwBitRate));
      Line("\t\t\t.dwBitErrorRate==%d\n", static_cast<int>(info->dwBitErrorRate));
    }
  }
  if (sections & kSectionBitmapInfo) {
    if (info == nullptr) {
      Line(kNoBitmapInfo);
    } else {
      const BITMAPINFOHEADER& b = info->bmiHeader;
      Line("\t\t4. format details BITMAPINFOHEADER:\n");
      Line("\t\t\t.biSize==%d\n", (int)b.biSize);
      Line("\t\t\t.biWidth==%d\n", (int)b.biWidth);
      // Printed signed because the sign carries meaning: a negative height marks a top-down RGB
      // bitmap.
      Line("\t\t\t.biHeight==%d\n", (int)b.biHeight);
      Line("\t\t\t.biPlanes==%d\n", (int)b.biPlanes);
      Line("\t\t\t.biSizeImage==%d\n", (int)b.biSizeImage);
      Line("\t\t\t.biBitCount==%d\n", (int)b.biBitCount);
      Line("\t\t\t.biXPelsPerMeter==%d\n", (int)b.biXPelsPerMeter);
      Line("\t\t\t.biYPelsPerMeter==%d\n", (int)b.biYPelsPerMeter);
      // A FOURCC appears here as a decimal number, so YUY2 (0x32595559) prints as 844715353. The
      // subtype name is easier to read.
      Line("\t\t\t.biCompression==%d\n", (int)b.biCompression);
      Line("\t\t\t.biClrUsed==%d\n", (int)b.biClrUsed);
      Line("\t\t\t.biClrImportant==%d\n", (int)b.biClrImportant);
    }
  }
  if (sections & kSectionCompact) {
    if (info == nullptr) {
      Line(kNoCompact);
    } else {
      const BITMAPINFOHEADER& b = info->bmiHeader;
      // The subtype comes from the media type itself and the rest from its header, so a
      // disagreement between the two shows up on this one line.
      Line("\t\tst==%s, w==%d, h==%d, bpp==%d, size==%d, fps==%.2f\n", diag::GuidName(type->subtype).c_str(),
           (int)b.biWidth, (int)b.biHeight, (int)b.biBitCount, (int)b.biSizeImage, Fps(info));
    }
  }
}

// Prints each pair as "first - second" and leaves spotting differences to the reader; equal values
// are neither skipped nor marked.
void MediaTypeDumper::DumpCompare(const char* label, const AM_MEDIA_TYPE* first, const AM_MEDIA_TYPE* second,
                                  DWORD sections) {
  sections = Sections(sections);
  Trace(kTraceDumps, "~~~ MediaType Compare dump ~~~~~~~~~ %s ~~~\n", label ? label : "");
  if (!Active()) return;
  // One null pointer is enough to end the comparison, and the message does not say which of the
  // two it was.
  if (first == nullptr || second == nullptr) {
    Trace(kTraceError, "\t\tERROR: pMediaType1 == NULL || pMediaType2 == NULL !\n");
    return;
  }
  if (sections & kSectionType) {
    Line("\t\t0. type:\n");
    // Two names can share a statement because each GuidName call returns its own buffer, so the
    // second does not overwrite the first.
    Line("\t\t\t.majortype:\t%s - %s\n", diag::GuidName(first->majortype).c_str(),
         diag::GuidName(second->majortype).c_str());
    Line("\t\t\t.subtype:\t%s - %s\n", diag::GuidName(first->subtype).c_str(), diag::GuidName(second->subtype).c_str());
  }
  if (sections & kSectionRoot) {
    Line("\t\t1. root fields:\n");
    Line("\t\t\t.lSampleSize:\t%d - %d\n", (int)first->lSampleSize, (int)second->lSampleSize);
    Line("\t\t\t.bFixedSizeSamples:\t%d - %d\n", (int)first->bFixedSizeSamples, (int)second->bFixedSizeSamples);
    Line("\t\t\t.bTemporalCompression:\t%d - %d\n", (int)first->bTemporalCompression,
         (int)second->bTemporalCompression);
    Line("\t\t\t.pUnk:\t%p - %p\n", static_cast<void*>(first->pUnk), static_cast<void*>(second->pUnk));
  }
  if (sections & kSectionFormat) {
    Line("\t\t2. format:\n");
    Line("\t\t\t.formattype:\t%s - %s\n", diag::GuidName(first->formattype).c_str(),
         diag::GuidName(second->formattype).c_str());
    Line("\t\t\t.cbFormat:\t%d - %d\n", (int)first->cbFormat, (int)second->cbFormat);
    // Differing addresses do not mean differing formats: two media types with identical headers in
    // separate blocks still show two pointers here.
    Line("\t\t\t.pbFormat:\t%p - %p\n", static_cast<void*>(first->pbFormat), static_cast<void*>(second->pbFormat));
  }
  const VIDEOINFOHEADER* a = VideoInfo(first);
  const VIDEOINFOHEADER* b = VideoInfo(second);
  // The detail sections need both headers. If only one type has a readable VIDEOINFOHEADER, its
  // values are not printed either, and the "not available" line appears instead.
  bool both = a != nullptr && b != nullptr;
  if (sections & kSectionVideoInfo) {
    if (!both) {
      Line(kNoVideoInfo);
    } else {
      const RECT &s1 = a->rcSource, &s2 = b->rcSource, &t1 = a->rcTarget, &t2 = b->rcTarget;
      Line("\t\t3. format details VIDEOINFOHEADER:\n");
      Line("\t\t\t.rcSource:\t{%d,%d,%d,%d} - {%d,%d,%d,%d}\n", (int)s1.left, (int)s1.top, (int)s1.right,
           (int)s1.bottom, (int)s2.left, (int)s2.top, (int)s2.right, (int)s2.bottom);
      Line("\t\t\t.rcTarget:\t{%d,%d,%d,%d} - {%d,%d,%d,%d}\n", (int)t1.left, (int)t1.top, (int)t1.right,
           (int)t1.bottom, (int)t2.left, (int)t2.top, (int)t2.right, (int)t2.bottom);
      Line("\t\t\t.AvgTimePerFrame:\t%lld - %lld\n", (long long)a->AvgTimePerFrame, (long long)b->AvgTimePerFrame);
      Line("\t\t\t.dwBitRate:\t%d - %d\n", (int)a->dwBitRate, (int)b->dwBitRate);
      Line("\t\t\t.dwBitErrorRate:\t%d - %d\n", (int)a->dwBitErrorRate, (int)b->dwBitErrorRate);
    }
  }
  if (sections & kSectionBitmapInfo) {
    if (!both) {
      Line(kNoBitmapInfo);
    } else {
      const BITMAPINFOHEADER &x = a->bmiHeader, &y = b->bmiHeader;
      Line("\t\t4. format details BITMAPINFOHEADER:\n");
      Line("\t\t\t.biSize:\t%d - %d\n", (int)x.biSize, (int)y.biSize);
      Line("\t\t\t.biWidth:\t%d - %d\n", (int)x.biWidth, (int)y.biWidth);
      Line("\t\t\t.biHeight:\t%d - %d\n", (int)x.biHeight, (int)y.biHeight);
      Line("\t\t\t.biPlanes:\t%d - %d\n", (int)x.biPlanes, (int)y.biPlanes);
      Line("\t\t\t.biSizeImage:\t%d - %d\n", (int)x.biSizeImage, (int)y.biSizeImage);
      Line("\t\t\t.biBitCount:\t%d - %d\n", (int)x.biBitCount, (int)y.biBitCount);
      Line("\t\t\t.biXPelsPerMeter:\t%d - %d\n", (int)x.biXPelsPerMeter, (int)y.biXPelsPerMeter);
      Line("\t\t\t.biYPelsPerMeter:\t%d - %d\n", (int)x.biYPelsPerMeter, (int)y.biYPelsPerMeter);
      Line("\t\t\t.biCompression:\t%d - %d\n", (int)x.biCompression, (int)y.biCompression);
      Line("\t\t\t.biClrUsed:\t%d - %d\n", (int)x.biClrUsed, (int)y.biClrUsed);
      Line("\t\t\t.biClrImportant:\t%d - %d\n", (int)x.biClrImportant, (int)y.biClrImportant);
    }
  }
  if (sections & kSectionCompact) {
    if (!both) {
      Line(kNoCompact);
    } else {
      const BITMAPINFOHEADER &x = a->bmiHeader, &y = b->bmiHeader;
      // Rates are compared after conversion and rounding to two decimals, so 333333 and 333334
      // both show as 30.00; section 3 prints the exact durations.
      Line("\t\tst: %s - %s, w: %d - %d, h: %d - %d, bpp: %d - %d, size: %d - %d, fps: %.2f - %.2f\n",
           diag::GuidName(first->subtype).c_str(), diag::GuidName(second->subtype).c_str(), (int)x.biWidth,
           (int)y.biWidth, (int)x.biHeight, (int)y.biHeight, (int)x.biBitCount, (int)y.biBitCount, (int)x.biSizeImage,
           (int)y.biSizeImage, Fps(a), Fps(b));
    }
  }
}

// Lets callers dump a type without touching the class; a sections value of 0 prints everything.
void DumpMediaType(const char* label, const AM_MEDIA_TYPE* type, DWORD sections) {
  MediaTypeDumper::Instance().Dump(label, type, sections);
}

// The argument order decides the sides: first is printed left of the dash, second right.
void DumpMediaTypeCompare(const char* label, const AM_MEDIA_TYPE* first, const AM_MEDIA_TYPE* second, DWORD sections) {
  MediaTypeDumper::Instance().DumpCompare(label, first, second, sections);
}
