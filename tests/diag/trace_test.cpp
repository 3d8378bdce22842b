// The trace call, its queued file sink and the media-type dumps.
#include <gtest/gtest.h>

#include <dshow.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "diag/media_type_dump.h"
#include "diag/trace.h"
#include "diag/trace_file_sink.h"
#include "oslib/event.h"
#include "tests/support/gate.h"
#include "tests/support/wait.h"

namespace {

// Drives Trace and the media-type dumps into a sink that records category and text, then compares
// the records with literal lines. TraceTest installs a fresh sink with a full mask before each of
// its tests and uninstalls it afterwards, and VideoType builds the input for the dumps. The
// QueuedTraceSink tests work without that fixture: they start a sink, write, flush, and then read
// the output from a file or, through DebuggerOutput, from the debugger channel.
class CaptureSink : public diag::TraceSink {
 public:
  void Write(DWORD category, const char* text) override {
    std::lock_guard<std::mutex> guard(m_lock);
    lines.emplace_back(category, text);
  }
  std::vector<std::pair<DWORD, std::string>> lines;

 private:
  // Guards lines only between Write calls. The tests read lines without it, so tracing has to come
  // from the test's own thread or be over by then.
  std::mutex m_lock;
};

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override { diag::SetTraceSink(&sink, 0xFFFFFFFF); }
  void TearDown() override { diag::SetTraceSink(nullptr, 0); }
  // Drops the categories, so that a whole dump can be compared with one expected vector.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : sink.lines) texts.push_back(line.second);
    return texts;
  }
  CaptureSink sink;
};

// A video type with a VIDEOINFOHEADER block of the given size.
struct VideoType {
  // The block starts zeroed and the header is filled in only if it fits. A smaller size gives a
  // type that still says FORMAT_VideoInfo over a block too short for it. pbFormat points into this
  // object's block, so a copy would still point at the original's memory.
  explicit VideoType(ULONG formatBytes, LONGLONG timePerFrame = 400000) : block(formatBytes, 0) {
    ZeroMemory(&type, sizeof(type));
    type.majortype = MEDIATYPE_Video;
    type.subtype = MEDIASUBTYPE_RGB32;
    type.formattype = FORMAT_VideoInfo;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 640 * 480 * 4;
    type.cbFormat = formatBytes;
    type.pbFormat = block.data();
    if (formatBytes >= sizeof(VIDEOINFOHEADER)) {
      auto* info = reinterpret_cast<VIDEOINFOHEADER*>(block.data());
      info->AvgTimePerFrame = timePerFrame;
      info->rcSource = {0, 0, 640, 480};
      info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info->bmiHeader.biWidth = 640;
      info->bmiHeader.biHeight = 480;
      info->bmiHeader.biPlanes = 1;
      info->bmiHeader.biBitCount = 32;
      // 1228800, the value the expected dump lines spell out.
      info->bmiHeader.biSizeImage = 640 * 480 * 4;
    }
  }
  AM_MEDIA_TYPE type;
  // Owns the memory behind type.pbFormat: do not resize it, and do not pass the type to
  // FreeMediaType, which would free memory the vector owns.
  std::vector<BYTE> block;
};

// compare clips its range to the text's length, so a text shorter than the prefix differs and is
// not counted.
int CountStartingWith(const std::vector<std::string>& texts, const std::string& prefix) {
  int count = 0;
  for (const std::string& text : texts)
    if (text.compare(0, prefix.size(), prefix) == 0) ++count;
  return count;
}

TEST_F(TraceTest, FormatsLikePrintfAndPassesTheCategory) {
  // The width of ten includes the 0x, so the eight hex digits fill it exactly.
  Trace(kTraceError | kTraceInfo, "~%d~ %s: ERROR: code %#010x\n", 3, "CTarnCapture::OpenCamera", 0x80040218);
  // The number needs more than 32 bits, so a formatter that took only an int would print something
  // else.
  Trace(kTraceStreaming, "t=%I64d\n", static_cast<LONGLONG>(12345678901LL));
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0].first, kTraceError | kTraceInfo);
  EXPECT_EQ(sink.lines[0].second, "~3~ CTarnCapture::OpenCamera: ERROR: code 0x80040218\n");
  EXPECT_EQ(sink.lines[1].second, "t=12345678901\n");
}

TEST_F(TraceTest, TheMaskFiltersCategories) {
  // Replaces the full mask from SetUp. The second trace has one category bit inside the mask and
  // one outside, and the one inside lets it through.
  diag::SetTraceSink(&sink, kTraceError);
  Trace(kTraceStreaming, "dropped\n");
  Trace(kTraceStreaming | kTraceError, "kept\n");
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].second, "kept\n");
}

TEST_F(TraceTest, WithoutASinkNothingIsWritten) {
  // The mask stays full, so the missing sink is the only reason for the silence.
  diag::SetTraceSink(nullptr, 0xFFFFFFFF);
  Trace(0xFFFFFFFF, "nothing\n");
  EXPECT_TRUE(sink.lines.empty());
}

// A dump mask with the line prefixes that must occur exactly once and those that must not occur.
struct SectionCase {
  DWORD mask;
  std::vector<const char*> present;
  std::vector<const char*> absent;
};

TEST_F(TraceTest, DumpSectionsFollowTheMask) {
  // Mask 0 brings all the sections listed. 0x40 selects none of them and leaves the heading alone.
  // 0x1 | 0x20 gives the type section and the compact line.
  const SectionCase cases[] = {
      {0,
       {"\t\t0. type:", "\t\t1. root fields:", "\t\t2. format:", "\t\t3. format details VIDEOINFOHEADER:\n",
        "\t\t4. format details BITMAPINFOHEADER:\n", "\t\tst==MEDIASUBTYPE_RGB32"},
       {}},
      {0x40, {}, {"\t\t0.", "\t\t1.", "\t\t2.", "\t\t3.", "\t\t4.", "\t\tst=="}},
      {0x1 | 0x20, {"\t\t0. type:", "\t\tst=="}, {"\t\t1.", "\t\t2.", "\t\t3.", "\t\t4."}},
  };
  for (const SectionCase& c : cases) {
    // The cases share the fixture's sink, so the lines of the case before must go first.
    sink.lines.clear();
    VideoType video(sizeof(VIDEOINFOHEADER));
    DumpMediaType("label", &video.type, c.mask);
    std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "~~~ MediaType dump ~~~~~~~~~ label ~~~\n");
    for (const auto& line : sink.lines) EXPECT_EQ(line.first, kTraceDumps);
    for (const char* prefix : c.present) EXPECT_EQ(CountStartingWith(texts, prefix), 1) << c.mask << " " << prefix;
    for (const char* prefix : c.absent) EXPECT_EQ(CountStartingWith(texts, prefix), 0) << c.mask << " " << prefix;
    // The absent prefixes rule out only known sections; this count rules out any further line.
    if (c.mask == 0x40) {
      EXPECT_EQ(texts.size(), 1u);
    }
  }
}

TEST_F(TraceTest, DumpWritesTheFieldsInOrder) {
  VideoType video(sizeof(VIDEOINFOHEADER));
  DumpMediaType("fields", &video.type, 0x1 | 0x8 | 0x10);
  std::vector<std::string> texts = Texts();
  // Bits 0x1, 0x8 and 0x10 select sections 0, 3 and 4. The whole vector is compared, so an extra,
  // missing or moved line fails. The bitmap fields have the dump's own order, not that of the
  // structure: biSizeImage comes before biBitCount, and biCompression follows the pixel densities.
  const std::vector<std::string> expected = {"~~~ MediaType dump ~~~~~~~~~ fields ~~~\n",
                                             "\t\t0. type:\n",
                                             "\t\t\t.majortype==MEDIATYPE_Video\n",
                                             "\t\t\t.subtype==MEDIASUBTYPE_RGB32\n",
                                             "\t\t3. format details VIDEOINFOHEADER:\n",
                                             "\t\t\t.rcSource=={0,0,640,480}\n",
                                             "\t\t\t.rcTarget=={0,0,0,0}\n",
                                             "\t\t\t.AvgTimePerFrame==400000\n",
                                             "\t\t\t.dwBitRate==0\n",
                                             "\t\t\t.dwBitErrorRate==0\n",
                                             "\t\t4. format details BITMAPINFOHEADER:\n",
                                             "\t\t\t.biSize==40\n",
                                             "\t\t\t.biWidth==640\n",
                                             "\t\t\t.biHeight==480\n",
                                             "\t\t\t.biPlanes==1\n",
                                             "\t\t\t.biSizeImage==1228800\n",
                                             "\t\t\t.biBitCount==32\n",
                                             "\t\t\t.biXPelsPerMeter==0\n",
                                             "\t\t\t.biYPelsPerMeter==0\n",
                                             "\t\t\t.biCompression==0\n",
                                             "\t\t\t.biClrUsed==0\n",
                                             "\t\t\t.biClrImportant==0\n"};
  EXPECT_EQ(texts, expected);
}

TEST_F(TraceTest, ShortVideoInfoBlockGivesTheNotAvailableLines) {
  // 80 bytes are 8 fewer than the 88 of a VIDEOINFOHEADER. The format GUID still matches, so the
  // dump has to look at the block's size as well before it reads the header.
  VideoType video(80);
  DumpMediaType("short", &video.type, 0x8 | 0x10 | 0x20);
  const std::vector<std::string> expected = {
      "~~~ MediaType dump ~~~~~~~~~ short ~~~\n",
      "\t\t3. format details VIDEOINFOHEADER: not available for formats other than VIDEOINFOHEADER.\n",
      "\t\t4. format details BITMAPINFOHEADER: not available for formats other than BITMAPINFOHEADER.\n",
      "\t\t5. compact view: not available for formats other than BITMAPINFOHEADER.\n"};
  EXPECT_EQ(Texts(), expected);
}

TEST_F(TraceTest, CompactViewShowsTheFrameRate) {
  VideoType video(sizeof(VIDEOINFOHEADER), 400000);
  // AvgTimePerFrame counts units of 100 ns: 10000000 / 400000 gives the 25.00 expected below.
  DumpMediaType("fps", &video.type, 0x20);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[1].second, "\t\tst==MEDIASUBTYPE_RGB32, w==640, h==480, bpp==32, size==1228800, fps==25.00\n");
}

TEST_F(TraceTest, NullTypeIsReportedAsAnError) {
  DumpMediaType("none", nullptr, 0);
  // The heading comes out even for a null type, so the error is the second line.
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[1].first, kTraceError);
  EXPECT_EQ(sink.lines[1].second, "\t\tERROR: pMediaType == NULL!\n");
  sink.lines.clear();
  VideoType video(sizeof(VIDEOINFOHEADER));
  // One null type of the two is enough for the error.
  DumpMediaTypeCompare("none", &video.type, nullptr, 0);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[1].second, "\t\tERROR: pMediaType1 == NULL || pMediaType2 == NULL !\n");
}

TEST_F(TraceTest, CompareDumpPutsBothTypesSideBySide) {
  VideoType first(sizeof(VIDEOINFOHEADER), 400000);
  // 10000000 / 333333 is slightly above 30 and prints as 30.00.
  VideoType second(sizeof(VIDEOINFOHEADER), 333333);
  second.type.subtype = MEDIASUBTYPE_RGB24;
  // Only the bit count changes. biSizeImage keeps its value, which is why the expected line shows
  // 1228800 on both sides.
  reinterpret_cast<VIDEOINFOHEADER*>(second.block.data())->bmiHeader.biBitCount = 24;
  DumpMediaTypeCompare("cmp", &first.type, &second.type, 0x1 | 0x20);
  const std::vector<std::string> expected = {
      "~~~ MediaType Compare dump ~~~~~~~~~ cmp ~~~\n", "\t\t0. type:\n",
      "\t\t\t.majortype:\tMEDIATYPE_Video - MEDIATYPE_Video\n",
      "\t\t\t.subtype:\tMEDIASUBTYPE_RGB32 - MEDIASUBTYPE_RGB24\n",
      "\t\tst: MEDIASUBTYPE_RGB32 - MEDIASUBTYPE_RGB24, w: 640 - 640, h: 480 - 480, bpp: 32 - 24, size: 1228800 - "
      "1228800, fps: 25.00 - 30.00\n"};
  EXPECT_EQ(Texts(), expected);
}

TEST_F(TraceTest, CompareDumpNeedsAVideoInfoHeaderOnBothSides) {
  VideoType first(sizeof(VIDEOINFOHEADER));
  // Only this side is too short, yet the whole section must be replaced by a single line instead
  // of showing half a comparison.
  VideoType second(80);
  DumpMediaTypeCompare("half", &first.type, &second.type, 0x8);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[1].second,
            "\t\t3. format details VIDEOINFOHEADER: not available for formats other than VIDEOINFOHEADER.\n");
}

// The process id keeps test processes that run at the same time from sharing a file. GetTempPathA
// ends its result with a backslash, so no separator is added.
std::string TempFile(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name + std::to_string(GetCurrentProcessId()) + ".log";
}

// Binary mode returns the line ends as they are stored. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

TEST(QueuedTraceSink, WritesMatchingLinesToTheFile) {
  std::string path = TempFile("tarn_trace_");
  // A leftover under the same name could otherwise supply the text that is searched for below.
  DeleteFileA(path.c_str());
  {
    diag::QueuedTraceSink file(path, 64);
    ASSERT_TRUE(file.Start());
    diag::SetTraceSink(&file, kTraceError | kTraceLifecycle);
    Trace(kTraceLifecycle, "created %d\n", 1);
    Trace(kTraceStreaming, "per frame\n");
    Trace(kTraceError, "failed without newline");
    file.Flush();
    // Must come before the block ends, or Trace would be left with a pointer to a destroyed sink.
    diag::SetTraceSink(nullptr, 0);
  }
  std::string text = ReadFile(path);
  EXPECT_NE(text.find("created 1\n"), std::string::npos);
  // The call passed no newline, so the sink has to end the line itself.
  EXPECT_NE(text.find("failed without newline\n"), std::string::npos);
  EXPECT_EQ(text.find("per frame"), std::string::npos);
  DeleteFileA(path.c_str());
}

// Takes the lines that reach the debugger output (OutputDebugString raises DBG_PRINTEXCEPTION_C,
// which a vectored handler sees first) and can hold the thread that sent them, as a debugger that
// is slow to take them would.
class DebuggerOutput {
 public:
  // s_current is set first because the handler can run as soon as it is installed. The argument 1
  // puts it at the front of the handler list.
  DebuggerOutput() {
    s_current = this;
    m_handler = AddVectoredExceptionHandler(1, &DebuggerOutput::Take);
  }
  ~DebuggerOutput() {
    // Lets a thread that is still held in Take go on.
    m_release.Open();
    if (m_handler != nullptr) RemoveVectoredExceptionHandler(m_handler);
    s_current = nullptr;
  }
  DebuggerOutput(const DebuggerOutput&) = delete;
  DebuggerOutput& operator=(const DebuggerOutput&) = delete;

  // Tests assert this first: without the handler no line would be recorded.
  bool Installed() const { return m_handler != nullptr; }
  // Until Release, the thread that sends a line waits in the debugger output.
  void Hold() { m_release.Close(); }
  void Release() { m_release.Open(); }
  // Waits until a line was sent; false after the time-out, which only ends a test that hangs.
  bool WaitForLine(DWORD timeoutMs) { return WaitForSingleObject(m_arrived.Handle(), timeoutMs) == WAIT_OBJECT_0; }
  // Returns a copy made under the lock, so the caller can walk it while further lines arrive.
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
  }

 private:
  // Runs on the thread that called OutputDebugString, while that call is in progress. Any other
  // exception, and any that comes while no object is current, is passed on to the next handler.
  static LONG CALLBACK Take(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    DebuggerOutput* self = s_current;
    if (record.ExceptionCode != DBG_PRINTEXCEPTION_C || self == nullptr || record.NumberParameters < 2)
      return EXCEPTION_CONTINUE_SEARCH;
    {
      std::lock_guard<std::mutex> guard(self->m_lock);
      // The second parameter points to the text, which belongs to the sender, so it is copied
      // before the sender resumes. The lock ends with this block; if it were kept through the wait
      // below, Lines would block for as long as the writer is held.
      self->m_lines.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
    }
    // Signalled before the wait, so that WaitForLine can return while the sender is still held.
    SetEvent(self->m_arrived.Handle());
    self->m_release.Wait(testing_support::kHangTimeoutMs);
    // Marks the exception as handled, so the sender continues after its raise and no later handler
    // sees it.
    return EXCEPTION_CONTINUE_EXECUTION;
  }

  // A vectored handler gets no context argument, so it finds its object here. For that reason only
  // one DebuggerOutput may exist at a time.
  static DebuggerOutput* s_current;
  PVOID m_handler = nullptr;
  testing_support::Gate m_release;
  oslib::Event m_arrived;
  std::mutex m_lock;
  std::vector<std::string> m_lines;
};

DebuggerOutput* DebuggerOutput::s_current = nullptr;

// Counts lines, not occurrences: a line that has the text twice counts once.
int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
  int count = 0;
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

TEST(QueuedTraceSink, WithoutAFileTheLinesGoToTheDebuggerOutput) {
  // Declared outside the block so that it outlives the sink and also records what is written while
  // the sink is destroyed.
  DebuggerOutput debugger;
  ASSERT_TRUE(debugger.Installed());
  {
    diag::QueuedTraceSink sink("", 8);
    ASSERT_TRUE(sink.Start());
    sink.Write(kTraceInfo, "first\n");
    sink.Write(kTraceInfo, "second");
    sink.Flush();
  }
  const std::vector<std::string> lines = debugger.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Each line has a prefix that ends in a bracket and a space, so only the tail is searched for.
  // The second text was sent without a newline and must have gained one.
  EXPECT_NE(lines[0].find("] first\n"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("] second\n"), std::string::npos) << lines[1];
}

// A caller that outruns the writer is never blocked: with the writer held in the debugger output
// by the first line, the queue takes four more and every later line is counted as dropped; the
// count is written once the writer catches up.
TEST(QueuedTraceSink, CountsLinesDroppedWhenTheQueueIsFull) {
  constexpr int kLines = 20000;
  DebuggerOutput debugger;
  ASSERT_TRUE(debugger.Installed());
  {
    diag::QueuedTraceSink sink("", 4);
    ASSERT_TRUE(sink.Start());
    debugger.Hold();
    sink.Write(kTraceStreaming, "frame line\n");
    // Makes the count exact: until the writer has taken the first line, that line could still fill
    // one of the queue's four places, and fewer later lines would fit.
    EXPECT_TRUE(debugger.WaitForLine(testing_support::kHangTimeoutMs)) << "the writer took the first line";
    for (int i = 1; i < kLines; ++i) sink.Write(kTraceStreaming, "frame line\n");
    // Must come before Flush, which needs the held writer to get through the queue.
    debugger.Release();
    sink.Flush();
  }
  const std::vector<std::string> lines = debugger.Lines();
  EXPECT_EQ(CountContaining(lines, "frame line"), 5);
  ASSERT_EQ(CountContaining(lines, "trace lines dropped"), 1);
  // The note has to be the last line, behind the queued ones.
  const std::string& note = lines.back();
  // One line with the writer and four in the queue make five, so 20000 - 5 = 19995 must be
  // reported.
  EXPECT_NE(note.find("... " + std::to_string(kLines - 5) + " trace lines dropped\n"), std::string::npos) << note;
}

}  // namespace
