/*
 * Exercises the host's file format services through its function table: finding the XISF format by
 * extension, opening instances on written or damaged files, reading FITS keywords into caller
 * buffers and reading pixels into storage a caller's sink allocates. It also checks that wrong or
 * stale handles are refused. Files go under the test temp directory, named with the process id,
 * and TearDown removes them. Each failure is checked for exactly one error line on the recorded
 * console and for the thread's last error code and message. The expected cause comes from the XISF
 * reader's own exception, so the host's wording is tied to it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "hostapp/base/TextCodec.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/xisf/XisfReader.h"
#include "hostapp/xisf/XisfWriter.h"
#include "tests/support/hostapp/HostServicesFixture.h"

namespace hostapp {
namespace {

// What a sink was asked for, and the storage it handed out.
struct Sink {
  // Geometry and colour space of the last Allocate request, kept so a test can compare them with
  // what was written.
  uint32_t width = 0, height = 0, channels = 0;
  int32_t colorSpace = 0;
  int calls = 0;
  // When set, Allocate still records the request but returns null, as a sink with no storage to
  // give.
  bool refuse = false;
  std::vector<float> pixels;

  // The callback the host calls with this Sink as context; for a 3 x 2 image of 4 channels it
  // hands out 24 floats, each set to -1, so unwritten samples stand out.
  static float* Allocate(void* context, uint32_t w, uint32_t h, uint32_t c, int32_t cs) {
    auto* self = static_cast<Sink*>(context);
    ++self->calls;
    self->width = w;
    self->height = h;
    self->channels = c;
    self->colorSpace = cs;
    if (self->refuse) return nullptr;
    self->pixels.assign(size_t(w) * h * c, -1.0f);
    return self->pixels.data();
  }
  // Pairs this sink with its callback; the sink must outlive every ReadImage call given the
  // result.
  api_image_sink Api() { return api_image_sink{this, &Sink::Allocate}; }
};

class FileFormatServices : public ::testing::Test {
 protected:
  void TearDown() override {
    // Removes every path handed out, whether written or not; a missing file only makes std::remove
    // return nonzero, which is ignored.
    for (const auto& p : files_) std::remove(p.c_str());
  }

  std::string Path(const std::string& name) {
    // The process id keeps separate processes of this binary from sharing file names under the
    // same TempDir.
    files_.push_back(::testing::TempDir() + "trvx_ffs_" + std::to_string(::getpid()) + "_" + name);
    return files_.back();
  }

  std::string WriteBytes(const std::string& name, const std::string& bytes) {
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  static api_handle Format() {
    // Asks for reading only, since the extension test shows that any request to write finds
    // nothing.
    return HOST_FN(FileFormat, GetFileFormatByFileExtension)(u".xisf", 1, 0);
  }

  // A new instance with `path` open; fails the test when it does not open.
  static api_handle OpenInstance(const std::string& path) {
    api_handle instance = HOST_FN(FileFormat, CreateFileFormatInstance)(Format());
    EXPECT_NE(instance, nullptr);
    std::u16string p = Utf8ToUtf16(path);
    EXPECT_EQ(HOST_FN(FileFormat, OpenImageFileEx)(instance, p.c_str(), " verbosity 0", 0), 1) << path;
    return instance;
  }

  std::vector<std::string> files_;
};

TEST_F(FileFormatServices, OnlyXisfIsFoundAndOnlyForReading) {
  struct Case {
    const char16_t* extension;
    api_bool toRead, toWrite;
    bool found;
  };
  // Matching ignores letter case but needs the leading dot and the whole extension; asking to
  // write, with or without reading, finds nothing.
  const Case cases[] = {
      {u".xisf", 1, 0, true},  {u".XISF", 1, 0, true},   {u".XiSf", 1, 0, true},
      {u".fits", 1, 0, false}, {u".xisf2", 1, 0, false}, {u"xisf", 1, 0, false},
      {u"", 1, 0, false},      {u".", 1, 0, false},      {u".xisf", 1, 1, false},
      {u".xisf", 0, 1, false},
  };
  for (const Case& c : cases) {
    api_handle format = HOST_FN(FileFormat, GetFileFormatByFileExtension)(c.extension, c.toRead, c.toWrite);
    EXPECT_EQ(format != nullptr, c.found) << Utf16ToUtf8(c.extension) << " read " << c.toRead << " write "
                                          << c.toWrite;
  }
  EXPECT_EQ(HOST_FN(FileFormat, GetFileFormatByFileExtension)(nullptr, 1, 0), nullptr);
  // Different casings return the same handle, so the format is one shared object.
  EXPECT_EQ(Format(), HOST_FN(FileFormat, GetFileFormatByFileExtension)(u".XISF", 1, 0));
}

TEST_F(FileFormatServices, AnOpenFailureWritesOneLineNamingFileAndCauseAndSetsTheLastError) {
  // A valid 2 x 1 one-channel image serialised in memory; its first half becomes the truncated
  // file.
  std::string good = XisfBytes(2, 1, 1, ColorSpace::Gray, std::vector<float>{0.25f, 0.5f}.data(), {});
  std::string truncated = WriteBytes("truncated.xisf", good.substr(0, good.size() / 2));
  std::string missing = Path("missing.xisf");

  // Opening each file directly with the reader yields the cause the host must report for it.
  for (const std::string& path : {truncated, missing}) {
    std::string cause;
    try {
      XisfReader reader(path);
      ADD_FAILURE() << "the reader accepted " << path;
    } catch (const XisfError& e) {
      cause = e.what();
    }
    // Recording and a cleared error begin just before the open, so both checks see only what that
    // open produced.
    testing::RecordedConsole recorded;
    ClearHostError();
    api_handle instance = HOST_FN(FileFormat, CreateFileFormatInstance)(Format());
    std::u16string p = Utf8ToUtf16(path);
    EXPECT_EQ(HOST_FN(FileFormat, OpenImageFileEx)(instance, p.c_str(), " verbosity 0", 0), 0);

    std::u16string message = p + u": " + Utf8ToUtf16(cause);
    // Exactly one write of the error prefix, path, colon and cause inside colour sequences; the
    // first flag matches the line-end flag that WriteConsole records.
    std::vector<ConsoleWrite> expected = {{u"\x1b[31m*** Error: " + message + u"\x1b[39m", true, false}};
    EXPECT_EQ(recorded.Writes(), expected);

    uint32_t code = HOST_FN(Global, LastError)();
    EXPECT_EQ(code, kHostErrorFileOpen);
    api_size length = 0;
    // A null buffer asks for the length, terminator included; the second call fills a buffer of
    // exactly that size.
    ASSERT_EQ(HOST_FN(Global, ErrorMessage)(code, nullptr, &length), 1);
    std::u16string text(length, u'\0');
    ASSERT_EQ(HOST_FN(Global, ErrorMessage)(code, text.data(), &length), 1);
    // The stored text is the same path-and-cause message as the console line, plus its terminator.
    EXPECT_EQ(text, message + u'\0');

    // Nothing is open afterwards.
    EXPECT_EQ(HOST_FN(FileFormat, GetImageCount)(instance), 0u);
    // Nothing opened, so there is nothing to close and the call returns 0.
    EXPECT_EQ(HOST_FN(FileFormat, CloseImageFile)(instance), 0);
    HOST_FN(Global, DestroyObject)(instance);
  }
}

TEST_F(FileFormatServices, AnOpenFailureOnAWorkerThreadGoesToThatThreadsOutput) {
  struct Job {
    std::string path;
    // Starts at 1, so only the worker's failed open can make it 0.
    api_bool opened = 1;
  } job{WriteBytes("garbage.xisf", "not an image at all, just text")};
  testing::RecordedConsole recorded;
  // The lambda captures nothing, so it converts to the plain function pointer the thread service
  // takes; the job travels as the data pointer.
  api_handle thread = HOST_FN(Thread, CreateThread)(nullptr, [](void* data) {
    auto* job = static_cast<Job*>(data);
    api_handle instance = HOST_FN(FileFormat, CreateFileFormatInstance)(
        HOST_FN(FileFormat, GetFileFormatByFileExtension)(u".xisf", 1, 0));
    std::u16string p = Utf8ToUtf16(job->path);
    job->opened = HOST_FN(FileFormat, OpenImageFileEx)(instance, p.c_str(), "", 0);
    HOST_FN(Global, DestroyObject)(instance);
  }, &job);
  ASSERT_EQ(HOST_FN(Thread, StartThread)(thread, 6), 1);
  // The job is read only after WaitThread returns 1, so the worker's result is in place.
  ASSERT_EQ(HOST_FN(Thread, WaitThread)(thread, 0xFFFFFFFFu), 1);
  EXPECT_EQ(job.opened, 0);
  ASSERT_EQ(recorded.Writes().size(), 1u);
  // The one write is flagged as coming from a worker thread and names the file.
  EXPECT_TRUE(recorded.Writes()[0].workerThread);
  EXPECT_NE(recorded.Writes()[0].text.find(Utf8ToUtf16(job.path)), std::u16string::npos);
  HOST_FN(Global, DestroyObject)(thread);
}

TEST_F(FileFormatServices, KeywordsComeInHeaderOrderCutToTheBufferCapacity) {
  // The second value carries a byte outside ASCII and an empty comment, so both must come back
  // byte for byte.
  const std::vector<FitsKeyword> keywords = {
      {"TRVISREF", "'true'", "reference flag"},
      {"TRVREF0", "'/data/raw/ref\xac'", ""},
      {"TRVWIDTH", "1024", "width of the reference"},
  };
  const float pixel = 0.5f;
  std::string path = Path("keywords.xisf");
  WriteXisf(path, 1, 1, 1, ColorSpace::Gray, &pixel, keywords);
  api_handle instance = OpenInstance(path);

  auto next = HOST_FN(FileFormat, GetNextKeyword);
  char name[257], value[257], comment[257];
  EXPECT_EQ(next(instance, name, value, comment, 257), 0) << "records before extraction began";

  ASSERT_EQ(HOST_FN(FileFormat, BeginKeywordExtraction)(instance), 1);
  // Keywords come back one per call in the order written, then 0 once they run out.
  for (const FitsKeyword& k : keywords) {
    ASSERT_EQ(next(instance, name, value, comment, 257), 1);
    EXPECT_EQ(std::string(name), k.name);
    EXPECT_EQ(std::string(value), k.value);
    EXPECT_EQ(std::string(comment), k.comment);
  }
  EXPECT_EQ(next(instance, name, value, comment, 257), 0);
  HOST_FN(FileFormat, EndKeywordExtraction)(instance);

  // Each field is cut to capacity - 1 bytes and terminated; nothing beyond
  // the capacity is touched.
  ASSERT_EQ(HOST_FN(FileFormat, BeginKeywordExtraction)(instance), 1);
  char small[3][8];
  for (auto& field : small) std::fill(std::begin(field), std::end(field), '#');
  // With capacity 5 each field gets its first 4 bytes and a terminator, so TRVISREF becomes TRVI,
  // and bytes 5 to 7 keep their '#' fill.
  ASSERT_EQ(next(instance, small[0], small[1], small[2], 5), 1);
  EXPECT_EQ(std::string(small[0], 8), std::string("TRVI\0###", 8));
  EXPECT_EQ(std::string(small[1], 8), std::string("'tru\0###", 8));
  EXPECT_EQ(std::string(small[2], 8), std::string("refe\0###", 8));
  // Capacity 1 leaves room only for the terminator, yet the call still returns 1 for a record.
  ASSERT_EQ(next(instance, small[0], small[1], small[2], 1), 1);
  EXPECT_EQ(small[0][0], '\0');
  EXPECT_EQ(next(instance, name, value, comment, 0), 0) << "no room even for the terminator";
  HOST_FN(FileFormat, EndKeywordExtraction)(instance);
  EXPECT_EQ(next(instance, name, value, comment, 257), 0) << "records after extraction ended";

  EXPECT_EQ(HOST_FN(FileFormat, CloseImageFile)(instance), 1);
  HOST_FN(Global, DestroyObject)(instance);
}

TEST_F(FileFormatServices, ReadImageDescribesAndDeliversEveryChannelAsPlanarFloats) {
  // RGB with one alpha channel, 3x2, stored as UInt16 so the reader converts.
  const uint32_t w = 3, h = 2, c = 4;
  std::vector<float> planar(w * h * c);
  // Sample i is i * 1000 / 65535, a whole step of the UInt16 scale (the largest, i = 23, is 23000
  // / 65535), so the 16-bit round trip returns it to float precision.
  for (size_t i = 0; i < planar.size(); ++i) planar[i] = float(i * 1000) / 65535.0f;
  XisfWriteOptions options;
  options.sampleFormat = "UInt16";
  std::string path = Path("rgba.xisf");
  WriteXisf(path, w, h, c, ColorSpace::RGB, planar.data(), {}, options);
  api_handle instance = OpenInstance(path);

  EXPECT_EQ(HOST_FN(FileFormat, GetImageCount)(instance), 1u);
  api_image_info info{};
  ASSERT_EQ(HOST_FN(FileFormat, GetImageDescription)(instance, 0, &info), 1);
  EXPECT_EQ(info.width, w);
  EXPECT_EQ(info.height, h);
  EXPECT_EQ(info.numberOfChannels, c);
  EXPECT_EQ(info.colorSpace, API_COLORSPACE_RGB);
  // The description reports the stored 16-bit integer samples, not the floats ReadImage delivers.
  EXPECT_EQ(info.bitsPerSample, 16u);
  EXPECT_EQ(info.floatSample, 0);
  // Index 1 lies past the single image.
  EXPECT_EQ(HOST_FN(FileFormat, GetImageDescription)(instance, 1, &info), 0);

  Sink sink;
  api_image_sink api = sink.Api();
  // The sink is asked once for the whole image, and the returned storage is filled plane by plane,
  // in the same order as the written planar buffer.
  ASSERT_EQ(HOST_FN(FileFormat, ReadImage)(instance, &api), 1);
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.width, w);
  EXPECT_EQ(sink.height, h);
  EXPECT_EQ(sink.channels, c);
  EXPECT_EQ(sink.colorSpace, API_COLORSPACE_RGB);
  ASSERT_EQ(sink.pixels.size(), planar.size());
  for (size_t i = 0; i < planar.size(); ++i) EXPECT_FLOAT_EQ(sink.pixels[i], planar[i]) << i;

  Sink refusing;
  refusing.refuse = true;
  api_image_sink refusingApi = refusing.Api();
  // A refusing sink is still asked once and the read fails; a null sink fails too.
  EXPECT_EQ(HOST_FN(FileFormat, ReadImage)(instance, &refusingApi), 0);
  EXPECT_EQ(refusing.calls, 1);
  EXPECT_EQ(HOST_FN(FileFormat, ReadImage)(instance, nullptr), 0);

  EXPECT_EQ(HOST_FN(FileFormat, CloseImageFile)(instance), 1);
  EXPECT_EQ(HOST_FN(FileFormat, CloseImageFile)(instance), 0) << "closed twice";
  EXPECT_EQ(HOST_FN(FileFormat, GetImageCount)(instance), 0u);
  Sink afterClose;
  api_image_sink afterCloseApi = afterClose.Api();
  // After closing, ReadImage fails without asking the sink.
  EXPECT_EQ(HOST_FN(FileFormat, ReadImage)(instance, &afterCloseApi), 0);
  EXPECT_EQ(afterClose.calls, 0);
  HOST_FN(Global, DestroyObject)(instance);
}

// A read that fails writes the host's one line naming the file and the
// cause, before the reader says more: for a block that cannot be decoded,
// and for storage the reader refuses for the image's geometry.
TEST_F(FileFormatServices, AReadFailureWritesOneLineNamingFileAndCause) {
  XisfWriteOptions zlib;
  zlib.codec = "zlib";
  std::string undecodable =
      XisfBytes(3, 2, 1, ColorSpace::Gray, std::vector<float>(6, 0.5f).data(), {}, zlib);
  // Damages the final byte so the compressed block no longer decodes, while the header earlier in
  // the file still opens.
  undecodable.back() = char(undecodable.back() ^ 0x5A);  // the stream's checksum
  std::string decodeCause;
  // The reader's own exception for this damage becomes the expected cause.
  try {
    std::vector<float> pixels(6);
    XisfReader::FromBytes(undecodable).ReadPixels(pixels.data());
    ADD_FAILURE() << "the damaged block decoded";
  } catch (const XisfError& e) {
    decodeCause = e.what();
  }
  // For the refused case the cause is the host's own text, naming the 3 x 2 geometry and 1
  // channel.
  const struct {
    const char* name;
    std::string bytes;
    bool refuse;
    std::string cause;
  } cases[] = {
      {"undecodable", undecodable, false, decodeCause},
      {"refused", XisfBytes(3, 2, 1, ColorSpace::Gray, std::vector<float>(6, 0.5f).data(), {}),
       true, "no storage for an image of 3 x 2 pixels and 1 channel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteBytes(std::string(c.name) + ".xisf", c.bytes);
    api_handle instance = OpenInstance(path);
    // Recording and the cleared error start after OpenInstance, so only the read's output and
    // error are checked.
    testing::RecordedConsole recorded;
    ClearHostError();
    Sink sink;
    sink.refuse = c.refuse;
    api_image_sink api = sink.Api();
    EXPECT_EQ(HOST_FN(FileFormat, ReadImage)(instance, &api), 0);

    const std::u16string message = Utf8ToUtf16(path + ": " + c.cause);
    const std::vector<ConsoleWrite> expected = {
        {u"\x1b[31m*** Error: " + message + u"\x1b[39m", true, false}};
    EXPECT_EQ(recorded.Writes(), expected);
    // A read failure has its own code, apart from kHostErrorFileOpen.
    EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorFileRead);
    EXPECT_EQ(HostErrorMessage(kHostErrorFileRead), message);
    HOST_FN(Global, DestroyObject)(instance);
  }
}

TEST_F(FileFormatServices, WrongHandlesAreRefused) {
  int notAnInstance = 0;
  api_handle console = HOST_FN(Global, GetConsole)();
  // The console is a real handle of another kind, so it is refused as a format.
  EXPECT_EQ(HOST_FN(FileFormat, CreateFileFormatInstance)(console), nullptr);
  EXPECT_EQ(HOST_FN(FileFormat, CreateFileFormatInstance)(nullptr), nullptr);
  // A foreign pointer, the console and the format itself each fail every instance call and set the
  // invalid-handle error.
  for (api_handle bad : {static_cast<api_handle>(&notAnInstance), console, Format()}) {
    ClearHostError();
    EXPECT_EQ(HOST_FN(FileFormat, OpenImageFileEx)(bad, u"/x.xisf", "", 0), 0);
    EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
    EXPECT_EQ(HOST_FN(FileFormat, GetImageCount)(bad), 0u);
    EXPECT_EQ(HOST_FN(FileFormat, BeginKeywordExtraction)(bad), 0);
    EXPECT_EQ(HOST_FN(FileFormat, CloseImageFile)(bad), 0);
  }
  // A released instance is stale; the format stays.
  api_handle instance = HOST_FN(FileFormat, CreateFileFormatInstance)(Format());
  // Once destroyed, the same pointer is no longer accepted as an instance.
  HOST_FN(Global, DestroyObject)(instance);
  ClearHostError();
  EXPECT_EQ(HOST_FN(FileFormat, GetImageCount)(instance), 0u);
  EXPECT_EQ(HOST_FN(Global, LastError)(), kHostErrorInvalidHandle);
  // Destroying the format does not end it: a new instance is still created from it.
  HOST_FN(Global, DestroyObject)(Format());
  api_handle again = HOST_FN(FileFormat, CreateFileFormatInstance)(Format());
  EXPECT_NE(again, nullptr);
  HOST_FN(Global, DestroyObject)(again);
}

}  // namespace
}  // namespace hostapp
