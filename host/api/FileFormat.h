// "FileFormat/...": the host's installed image file formats and reading image
// files through them. A failed call sets the host's last error (Global/LastError,
// Global/ErrorMessage).
#ifndef TRVX_HOST_API_FILEFORMAT_H
#define TRVX_HOST_API_FILEFORMAT_H

#include "host/api/Types.h"

#define TRVX_API_FILEFORMAT(X)                                                                     \
  /* Starts reading the FITS records of the first image of the file open in `instance`. */         \
  /* false: not a file instance, or no file open. */                                               \
  X(FileFormat, BeginKeywordExtraction, api_bool, (api_handle instance))                           \
  /* Closes the open file; the instance stays valid until Global/DestroyObject. */                 \
  /* false: not a file instance, no file open, or closing failed. */                               \
  X(FileFormat, CloseImageFile, api_bool, (api_handle instance))                                   \
  /* A new file instance of `format`, owned by the caller and released with */                     \
  /* Global/DestroyObject. null: not a format handle. */                                           \
  X(FileFormat, CreateFileFormatInstance, api_handle, (api_handle format))                         \
  /* Ends the record reading BeginKeywordExtraction started. No result. */                         \
  X(FileFormat, EndKeywordExtraction, void, (api_handle instance))                                 \
  /* The installed format for `extension` (UTF-16, dot included) that can read (toRead) */         \
  /* and write (toWrite) as required. Owned by the host, never released. */                        \
  /* null: no such format installed. */                                                            \
  X(FileFormat, GetFileFormatByFileExtension, api_handle,                                          \
    (const char16_t* extension, api_bool toRead, api_bool toWrite))                                \
  /* Number of images in the open file. 0: not a file instance, or no file open. */                \
  X(FileFormat, GetImageCount, uint32_t, (api_handle instance))                                    \
  /* Fills the caller's *info for image `index` (from 0) of the open file. */                      \
  /* false: no file open, no image of that index, or info null; *info unchanged. */                \
  X(FileFormat, GetImageDescription, api_bool,                                                     \
    (api_handle instance, uint32_t index, api_image_info* info))                                   \
  /* The next FITS record of the extraction: name, value and comment, each copied */               \
  /* NUL-terminated into the caller's buffer of `capacity` bytes (cut to capacity - 1; */          \
  /* a null buffer skips its field). false: no record left, or capacity 0. */                      \
  X(FileFormat, GetNextKeyword, api_bool,                                                          \
    (api_handle instance, char* name, char* value, char* comment, api_size capacity))              \
  /* Opens the UTF-16 `path` for reading, with 8-bit format hints (may be empty) and */            \
  /* flags 0; the image descriptions are known afterwards. false: the file cannot be */            \
  /* opened or read in this format (the host also reports it on its console). */                   \
  X(FileFormat, OpenImageFileEx, api_bool,                                                         \
    (api_handle instance, const char16_t* path, const char* hints, uint32_t flags))                \
  /* Reads the first image's pixels, every channel, as 32-bit floats into storage the */           \
  /* caller's `sink` provides (see api_image_sink). false: no file open, sink null, */             \
  /* storage refused, or a read error (also reported on the host console). */                      \
  X(FileFormat, ReadImage, api_bool, (api_handle instance, api_image_sink* sink))

#endif  // TRVX_HOST_API_FILEFORMAT_H
