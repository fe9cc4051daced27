// The file-system layer: path utilities on "/"-separated 16-bit paths,
// existence tests, reservation of unique output files, and a File object that
// writes whole files without ever leaving a file half-replaced. Paths become
// UTF-8 only at the operating system's calls.
#ifndef TRVX_FILE_FILE_H
#define TRVX_FILE_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Exception.h"
#include "core/IsoString.h"
#include "core/String.h"

namespace px {

// A C-library stream opened on one file; closed when destroyed. Not copyable.
// One object is used by one thread at a time.
class File {
 public:
  // A file operation failed. Message() is the message, then ": " and the
  // path when the path is not empty.
  class Error : public px::Error {
   public:
    Error(const String& message, const String& path);
    String ExceptionClass() const override { return String("File I/O Error"); }
    String Message() const override;
    const String& ErrorMessage() const { return message_; }
    const String& FilePath() const { return path_; }

   private:
    String message_;
    String path_;
  };

  // Open mode flags. ModeRead alone opens with "rb"; ModeWrite alone with
  // "r+b". A mode with ModeCreate (WriteCreate) writes the whole content
  // anew: see Open.
  enum OpenMode : unsigned { ModeRead = 0x1, ModeWrite = 0x2, ModeCreate = 0x4, WriteCreate = ModeWrite | ModeCreate };

  File() = default;
  // Closes the stream. A replacement not completed by Close() is abandoned:
  // its temporary file is removed and the file at the path stays as it was.
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Closes a stream still open (completing it), then opens `path`.
  // With ModeCreate the bytes go into a temporary file in the same directory,
  // which replaces the file at `path` only when Close() completes, so a file
  // there stays intact until its replacement is complete. Where the system
  // allows, that file has no name until then (TemporaryFile.h), so that even
  // a killed process leaves none behind. Symbolic links at
  // `path` are followed: the file they name is replaced and the links stay.
  // A replaced file keeps its permission bits (and its owner where the system
  // allows); a new one gets 0666 less the umask. Entries that are not regular
  // files are written in place, as "wb" does (a FIFO without a reader fails
  // instead of blocking). Throws File::Error "Invalid or empty file name" (an
  // empty path or one holding a NUL), or "Unable to create file: <errno
  // text>" (ModeCreate; also for an existing file the user may not write) /
  // "Unable to open file: <errno text>".
  void Open(const String& path, unsigned mode);
  // Writes `size` bytes; nothing for size <= 0. Throws File::Error when the
  // file is not open, is read-only, or the write fails or is short.
  void Write(const void* data, int64_t size);
  // Throws File::Error as Write for the state errors, or when flushing fails.
  void Flush();
  // Nothing when not open. Completes a replacement: flushes the bytes to the
  // disk, names the temporary file (hidden) when it has no name yet, closes,
  // renames it onto the path and flushes the directory, so that the new name
  // survives a power cut. Throws File::Error "File flush failed: ...",
  // "Unable to close file: ..." or (naming, renaming) "Unable to create
  // file: ..."; after any of them the temporary file is gone and the file at
  // the path is as it was - except a failed flush of the directory, which
  // leaves the complete file at the path and still throws "File flush
  // failed: ...".
  void Close();

  bool IsOpen() const { return stream_ != nullptr; }
  // Full path of the open (or last opened) file.
  const String& FilePath() const { return path_; }

  // ---- Path utilities: pure string operations, no file-system access. ----
  // Always empty: there are no drives on this platform.
  static String ExtractDrive(const String& path);
  // Everything before the last "/"; "/" when that slash is the first
  // character; empty without a "/".
  static String ExtractDirectory(const String& path);
  // The text after the last "/" up to its last "."; empty when the path ends
  // with "/".
  static String ExtractName(const String& path);
  // From the last "." to the end, provided no "/" follows it; else empty.
  static String ExtractExtension(const String& path);
  // The text after the last "/" (the whole path without one).
  static String ExtractNameAndExtension(const String& path);
  // `text` inserted in front of the extension, or appended when there is none.
  static String AppendToName(const String& path, const String& text);

  // ---- File-system operations. ----
  // Trimmed, absolute (relative to the current directory) and cleaned: "\"
  // becomes "/", repeated "/" collapse, "." components drop, ".." removes
  // itself and its predecessor (never climbing above the root), and a
  // trailing "/" is removed except for "/". An empty (trimmed) path is
  // returned unchanged. Throws px::Error "Unable to retrieve the current
  // directory" when the working directory cannot be read.
  static String FullPath(const String& path);
  // Whether a regular file of that name exists. Throws File::Error "Invalid
  // or empty file name" for a blank path; any system failure, and a path
  // holding a NUL, gives false.
  static bool Exists(const String& path);
  // Whether a directory of that name exists. Throws File::Error "Invalid or
  // empty directory name" for a blank path; any system failure, and a path
  // holding a NUL, gives false.
  static bool DirectoryExists(const String& path);
  // Whether both paths name one existing file (same device and inode; links
  // followed). Paths go to the system as given. Never throws.
  static bool IsSameFile(const String& a, const String& b);

  struct UniqueFileResult {
    bool exists = false;     // the name asked for was taken already
    bool overwrite = false;  // it was kept, to be overwritten
    bool created = false;    // an empty file was created to reserve `path`
    uint64_t device = 0;     // identity of that empty file
    uint64_t inode = 0;
  };
  // Trims `path` in place and reserves it. A name is reserved by creating
  // the file exclusively (O_CREAT|O_EXCL) at the very path the system sees,
  // so names stay unique across threads and processes. With `canOverwrite` a
  // regular file (or a link to one) at `path` is kept, to be replaced.
  // Otherwise a taken name - anything at all, a directory, a FIFO, a socket
  // or a dangling link included - moves on to AppendToName(path, "_<n>"),
  // n = 1, 2, ..., until a name can be created; a name taken meanwhile by
  // someone else just moves on. Throws File::Error for a blank path (or one
  // holding a NUL) and "Unable to create file: ..." for an uncreatable one.
  static UniqueFileResult EnsureNewUniqueFile(String& path, bool canOverwrite);
  // While a scope lives, EnsureNewUniqueFile remembers for each name the
  // last suffix it took and probes the next name from there, so that many
  // outputs of one name cost one probe each instead of all the taken
  // suffixes again. Exclusive creation still decides; a suffix freed
  // meanwhile is not reused within the scope. Scopes may nest; the memory is
  // dropped when the outermost one ends. Thread-safe.
  class UniqueNameScope {
   public:
    UniqueNameScope();
    ~UniqueNameScope();
    UniqueNameScope(const UniqueNameScope&) = delete;
    UniqueNameScope& operator=(const UniqueNameScope&) = delete;
  };
  // Undoes a reservation that was not used: removes the empty file that
  // EnsureNewUniqueFile created at `path`, provided it is still that file and
  // still empty. Nothing otherwise; never throws.
  static void RemoveReservation(const String& path, const UniqueFileResult& reservation);

  // Replaces the whole content of `path` with the bytes of `text`, as a
  // WriteCreate File does. Throws File::Error from Open/Write/Flush/Close.
  static void WriteTextFile(const String& path, const IsoString& text);

 private:
  void CheckWritable(const char* operation) const;
  // Counts `size` bytes written to a replacement; starts their writeback.
  void StartWriteback(int64_t size);
  // Closes the stream and removes the temporary file of a replacement.
  void Discard();

  std::FILE* stream_ = nullptr;
  String path_;
  unsigned mode_ = 0;
  std::string target_;     // the file a replacement goes onto (UTF-8); empty in place
  std::string temporary_;  // its temporary file's name; empty while it has none
  int64_t written_ = 0;     // bytes written since Open (a replacement's)
  int64_t writtenBack_ = 0; // of those, the bytes handed to the disk's writeback
};

}  // namespace px

#endif
