// "FileFormat/..." services: one installed format, XISF, read-only.
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "hostapp/base/TextCodec.h"
#include "hostapp/console/HostConsole.h"
#include "hostapp/services/HandleTable.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/HostThread.h"
#include "hostapp/services/ImageFile.h"
#include "hostapp/services/ImageFormats.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp {

namespace {

// The XISF format's handle; formats are never released.
struct XisfFormat {};
// Its address is the single format handle: GetFileFormatByFileExtension hands it out, and
// CreateFileFormatInstance accepts only it.
XisfFormat s_xisf;

// The handle table is checked before the cast. A handle of any other kind sets the host error and
// gives null, so each service then returns its failure value.
ImageFile* ImageFileOf(api_handle handle) {
  if (!HandleTable::Is(handle, HandleKind::ImageFile)) {
    SetHostError(kHostErrorInvalidHandle, std::string("Invalid image file handle"));
    return nullptr;
  }
  return static_cast<ImageFile*>(handle);
}

// For services that need OpenImageFileEx to have succeeded; GetNextKeyword and
// EndKeywordExtraction use ImageFileOf alone.
ImageFile* OpenImageFileOf(api_handle handle) {
  ImageFile* file = ImageFileOf(handle);
  if (file != nullptr && !file->IsOpen()) {
    SetHostError(kHostErrorState, std::string("No image file is open"));
    return nullptr;
  }
  return file;
}

// One red console line naming the file and the cause; also the host's last
// error, so the module's error report can quote it.
void ReportFileError(uint32_t code, const std::string& utf8Path, const std::string& cause) {
  // For example, "/data/m31.xisf: out of memory".
  std::string message = utf8Path + ": " + cause;
  SetHostError(code, message);
  // The ANSI escapes turn the text red (31) and back to the default foreground (39).
  std::u16string line = u"\x1b[31m*** Error: " + Utf8ToUtf16(message) + u"\x1b[39m";
  // On a host thread the line goes through that thread's console output; otherwise it goes
  // straight to the console.
  if (HostThread* thread = HostThread::Current())
    thread->AppendConsoleText(line, true);
  else
    HostConsole::Instance().Write(line, true);
}

// "no storage for an image of W x H pixels and C channels"
std::string StorageRefused(const ImageFile& file) {
  // Only image 0 is described; the zeroed info reads 0 x 0 if Describe fails.
  api_image_info info{};
  file.Describe(0, info);
  const uint32_t c = info.numberOfChannels;
  // For example, 1 gives "1 channel" and 3 gives "3 channels".
  return "no storage for an image of " + std::to_string(info.width) + " x " +
         std::to_string(info.height) + " pixels and " + std::to_string(c) +
         (c == 1 ? " channel" : " channels");
}

// Copies a field into a buffer of `capacity` bytes, cut to capacity-1, NUL
// terminated. A null buffer skips the field.
void CopyField(char* buffer, const std::string& field, api_size capacity) {
  if (buffer == nullptr) return;
  // For example, "EXPTIME" with a capacity of 5 copies "EXPT" and a NUL. A capacity of 0 would
  // wrap capacity - 1, so GetNextKeyword rejects it before calling.
  size_t n = std::min<api_size>(field.size(), capacity - 1);
  std::memcpy(buffer, field.data(), n);
  buffer[n] = '\0';
}

api_bool BeginKeywordExtraction(api_handle instance) {
  ImageFile* file = OpenImageFileOf(instance);
  return file != nullptr && file->BeginKeywords() ? 1 : 0;
}

api_bool CloseImageFile(api_handle instance) {
  ImageFile* file = OpenImageFileOf(instance);
  return file != nullptr && file->Close() ? 1 : 0;
}

api_handle CreateFileFormatInstance(api_handle format) {
  if (format != &s_xisf) {
    SetHostError(kHostErrorInvalidHandle, std::string("Invalid file format handle"));
    return nullptr;
  }
  auto* file = new ImageFile;
  // The handle table deletes the file through this callback.
  HandleTable::Add(file, HandleKind::ImageFile, [file] { delete file; });
  return file;
}

void EndKeywordExtraction(api_handle instance) {
  if (ImageFile* file = ImageFileOf(instance)) file->EndKeywords();
}

api_handle GetFileFormatByFileExtension(const char16_t* extension, api_bool /*toRead*/,
                                        api_bool toWrite) {
  // XISF is readable here, never writable.
  if (extension == nullptr || !HasImageReader(extension) || toWrite) return nullptr;
  // The format is added to the handle table each time before its address is returned.
  HandleTable::Add(&s_xisf, HandleKind::FileFormat);
  return &s_xisf;
}

uint32_t GetImageCount(api_handle instance) {
  ImageFile* file = OpenImageFileOf(instance);
  // 0 means either no images or a failure; the host error tells the two apart.
  return file != nullptr ? file->ImageCount() : 0;
}

api_bool GetImageDescription(api_handle instance, uint32_t index, api_image_info* info) {
  ImageFile* file = OpenImageFileOf(instance);
  if (file == nullptr) return 0;
  // A null info is reported like a bad index.
  if (info == nullptr || !file->Describe(index, *info)) {
    SetHostError(kHostErrorInvalidArgument, std::string("No image of that index"));
    return 0;
  }
  return 1;
}

api_bool GetNextKeyword(api_handle instance, char* name, char* value, char* comment,
                        api_size capacity) {
  ImageFile* file = ImageFileOf(instance);
  if (file == nullptr) return 0;
  if (capacity == 0) {
    SetHostError(kHostErrorInvalidArgument, std::string("Zero keyword buffer capacity"));
    return 0;
  }
  // A null keyword ends the iteration and returns 0 without setting an error.
  const FitsKeyword* keyword = file->NextKeyword();
  if (keyword == nullptr) return 0;
  // All three fields are cut to the same capacity.
  CopyField(name, keyword->name, capacity);
  CopyField(value, keyword->value, capacity);
  CopyField(comment, keyword->comment, capacity);
  return 1;
}

api_bool OpenImageFileEx(api_handle instance, const char16_t* path, const char* /*hints*/,
                         uint32_t /*flags*/) {
  ImageFile* file = ImageFileOf(instance);
  if (file == nullptr) return 0;
  if (path == nullptr) {
    SetHostError(kHostErrorInvalidArgument, std::string("Null file path"));
    return 0;
  }
  // The path is converted once and used both to open the file and in error messages.
  std::string utf8Path = Utf16ToUtf8(path);
  // No exception leaves the service; each becomes a host error, a console line and a return of 0.
  // bad_alloc must come before std::exception, or its "out of memory" text would be lost.
  try {
    file->Open(utf8Path);
    return 1;
  } catch (const XisfError& e) {
    ReportFileError(kHostErrorFileOpen, utf8Path, e.what());
  } catch (const std::bad_alloc&) {
    ReportFileError(kHostErrorFileOpen, utf8Path, "out of memory");
  } catch (const std::exception& e) {
    ReportFileError(kHostErrorFileOpen, utf8Path, e.what());
  }
  return 0;
}

api_bool ReadImage(api_handle instance, api_image_sink* sink) {
  ImageFile* file = OpenImageFileOf(instance);
  if (file == nullptr) return 0;
  // The reader calls the sink's allocate callback, so that callback is required as well.
  if (sink == nullptr || sink->allocate == nullptr) {
    SetHostError(kHostErrorInvalidArgument, std::string("Null image sink"));
    return 0;
  }
  try {
    // A false result means the reader refused storage for the image's geometry.
    if (file->ReadImage(*sink)) return 1;
    // The reader refused storage for the geometry; without this line its
    // follow-up error would be all the user sees.
    ReportFileError(kHostErrorFileRead, file->Path(), StorageRefused(*file));
  } catch (const XisfError& e) {
    ReportFileError(kHostErrorFileRead, file->Path(), e.what());
  } catch (const std::bad_alloc&) {
    ReportFileError(kHostErrorFileRead, file->Path(), "out of memory");
  } catch (const std::exception& e) {
    ReportFileError(kHostErrorFileRead, file->Path(), e.what());
  }
  return 0;
}

}  // namespace

// Registers ten FileFormat services, each under the name of the function above that implements it.
void RegisterFileFormatServices(ServiceRegistry& registry) {
  HOSTAPP_REGISTER(registry, FileFormat, BeginKeywordExtraction, BeginKeywordExtraction);
  HOSTAPP_REGISTER(registry, FileFormat, CloseImageFile, CloseImageFile);
  HOSTAPP_REGISTER(registry, FileFormat, CreateFileFormatInstance, CreateFileFormatInstance);
  HOSTAPP_REGISTER(registry, FileFormat, EndKeywordExtraction, EndKeywordExtraction);
  HOSTAPP_REGISTER(registry, FileFormat, GetFileFormatByFileExtension, GetFileFormatByFileExtension);
  HOSTAPP_REGISTER(registry, FileFormat, GetImageCount, GetImageCount);
  HOSTAPP_REGISTER(registry, FileFormat, GetImageDescription, GetImageDescription);
  HOSTAPP_REGISTER(registry, FileFormat, GetNextKeyword, GetNextKeyword);
  HOSTAPP_REGISTER(registry, FileFormat, OpenImageFileEx, OpenImageFileEx);
  HOSTAPP_REGISTER(registry, FileFormat, ReadImage, ReadImage);
}

}  // namespace hostapp
