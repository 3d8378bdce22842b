// The IStream file sink on its own: the stream over the file, the pin's media types, and the file
// staying open until the filter goes.
#include <gtest/gtest.h>

#include <windows.h>
#include <dshow.h>

#include <string>

#include "tools/graphkit/file_stream_sink.h"
#include "tools/graphkit/graph_helpers.h"

namespace {

// Exercises the sink through raw COM pointers that the fixture creates in SetUp: the filter, its
// input pin and the pin's IStream. What the stream wrote is read back through a second handle on
// the same temporary file. TearDown releases what a test has left, then deletes the file and
// closes COM, in that order. One test outside the fixture covers creation that has to fail.
class FileSink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // The process id keeps test processes that run at the same time from sharing a file.
    path = std::wstring(dir) + L"graphkit_sink_" + std::to_wstring(GetCurrentProcessId()) + L".bin";
    ASSERT_EQ(graphkit::CreateFileStreamSink(path.c_str(), &sink), S_OK);
    ASSERT_EQ(graphkit::FindPin(sink, PINDIR_INPUT, &pin), S_OK);
    ASSERT_EQ(pin->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream)), S_OK);
  }
  void TearDown() override {
    // A test may have released a pointer itself and set it to null, so the checks prevent a second
    // release. The references go before the file is deleted and before CoUninitialize.
    if (stream != nullptr) stream->Release();
    if (pin != nullptr) pin->Release();
    if (sink != nullptr) sink->Release();
    DeleteFileW(path.c_str());
    CoUninitialize();
  }
  std::string FileContents() {
    // The sink may still have the file open for writing, so this handle has to share writing;
    // without FILE_SHARE_WRITE the open would fail with a sharing violation.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // A marker that differs from the empty string, which stands for a file that exists but holds
    // nothing.
    if (file == INVALID_HANDLE_VALUE) return "<none>";
    // Contents beyond 64 bytes are cut off; the tests write 12 at most.
    char buffer[64] = {};
    DWORD read = 0;
    ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
  }
  std::wstring path;
  IBaseFilter* sink = nullptr;
  IPin* pin = nullptr;
  IStream* stream = nullptr;
};

TEST_F(FileSink, StreamWritesWhereItIsPositioned) {
  ULONG written = 0;
  // Twelve characters without the terminating null: the tag, four placeholder bytes at offset 4,
  // and the form type.
  ASSERT_EQ(stream->Write("RIFF....AVI ", 12, &written), S_OK);
  EXPECT_EQ(written, 12u);
  LARGE_INTEGER offset;
  offset.QuadPart = 4;
  ULARGE_INTEGER position;
  ASSERT_EQ(stream->Seek(offset, STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 4u);
  // Overwrites bytes 4 to 7 in place, as a mux does when it fills in a length afterwards. The
  // count pointer is optional and may be null.
  ASSERT_EQ(stream->Write("size", 4, nullptr), S_OK);
  STATSTG stat;
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  // Still 12, because writing in the middle neither cuts the file nor lengthens it.
  EXPECT_EQ(stat.cbSize.QuadPart, 12u);
  EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
  EXPECT_EQ(FileContents(), "RIFFsizeAVI ");

  ULARGE_INTEGER size;
  size.QuadPart = 8;
  // Cutting to 8 bytes keeps the first two groups of four and drops the last.
  ASSERT_EQ(stream->SetSize(size), S_OK);
  EXPECT_EQ(FileContents(), "RIFFsize");
  // Seek origins run from 0 to 2, so 7 is none of them.
  EXPECT_EQ(stream->Seek(offset, 7, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Write(nullptr, 1, nullptr), STG_E_INVALIDPOINTER);
}

TEST_F(FileSink, TheFileOutlivesStopAndClosesWithTheFilter) {
  ASSERT_EQ(sink->Pause(), S_OK);
  ASSERT_EQ(sink->Stop(), S_OK);
  // A mux writes its index after the sink has stopped.
  ASSERT_EQ(stream->Write("index", 5, nullptr), S_OK);
  // Stream, pin and filter references all have to go before the sink can be destroyed; the nulls
  // tell TearDown that nothing is left to release.
  stream->Release();
  stream = nullptr;
  pin->Release();
  pin = nullptr;
  sink->Release();
  sink = nullptr;
  EXPECT_EQ(FileContents(), "index");
  // Closed: the file can be deleted now.
  EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST_F(FileSink, AcceptsOnlyByteStreams) {
  AM_MEDIA_TYPE type = {};
  type.majortype = MEDIATYPE_Stream;
  type.subtype = MEDIASUBTYPE_Avi;
  EXPECT_EQ(pin->QueryAccept(&type), S_OK);
  type.majortype = MEDIATYPE_Video;
  // S_FALSE is a success code, so a caller that tests with SUCCEEDED would take this refusal for a
  // yes.
  EXPECT_EQ(pin->QueryAccept(&type), S_FALSE);
  IMemInputPin* input = nullptr;
  ASSERT_EQ(pin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input)), S_OK);
  IMemAllocator* allocator = nullptr;
  // The pin offers no allocator of its own, which leaves the connecting output pin to supply one.
  EXPECT_EQ(input->GetAllocator(&allocator), VFW_E_NO_ALLOCATOR);
  EXPECT_EQ(input->ReceiveCanBlock(), S_FALSE);
  input->Release();
}

TEST(FileSinkCreation, RefusesBadArguments) {
  IBaseFilter* sink = nullptr;
  EXPECT_EQ(graphkit::CreateFileStreamSink(nullptr, &sink), E_POINTER);
  EXPECT_EQ(graphkit::CreateFileStreamSink(L"C:\\no\\such\\folder\\x.avi", &sink),
            HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
  // Neither failed call leaves a pointer behind, so there is nothing to release.
  EXPECT_EQ(sink, nullptr);
}

}  // namespace
