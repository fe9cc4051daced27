/*
 * Cleans up after an interrupted run. AbandonWrite asks the tally for the write under way, removes
 * this process's hidden temporaries for that output, then compares the file identity now at the
 * output's name with the one recorded when the write was announced to decide whether the output
 * was completed. Only when it was not, and the reservation conditions hold, it unlinks the empty
 * reservation file. InterruptionLine turns the result into the user's message.
 */
#include "hostapp/trvxnml/InterruptedWrite.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "hostapp/base/FileId.h"
#include "hostapp/base/FollowLinks.h"
#include "hostapp/base/PathParts.h"
#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

// Whether `entry` is ".<part of name>.<pid>-<hex>.tmp" for `name` and `pid`.
bool IsHiddenTemporaryOf(const std::string& entry, const std::string& name,
                         const std::string& pid) {
  const std::string tmp = ".tmp";
  // Example: name "b.xnml", pid "123", entry ".b.xnml.123-1a2f.tmp" gives stem "b.xnml.123-1a2f",
  // hex "1a2f", before "b.xnml.123", part "b.xnml", a prefix of the name, so true.
  if (entry.size() < 2 || entry[0] != '.' || !entry.ends_with(tmp)) return false;
  const std::string stem = entry.substr(1, entry.size() - 1 - tmp.size());
  const size_t dash = stem.rfind('-');
  // At least one character must follow the last dash, and the loop then requires all of them to be
  // hex digits.
  if (dash == std::string::npos || dash + 1 == stem.size()) return false;
  for (size_t i = dash + 1; i < stem.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(stem[i]))) return false;
  const std::string marker = "." + pid;
  const std::string before = stem.substr(0, dash);
  if (!before.ends_with(marker)) return false;
  const std::string part = before.substr(0, before.size() - marker.size());
  // A shortened part also matches, e.g. ".b.x.123-ff.tmp" for "b.xnml"; an empty part never does.
  return !part.empty() && name.starts_with(part);
}

// lstat, so a link at the name is never taken for the empty reservation.
bool IsEmptyRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// stat follows links, so a link to a regular file counts as a completed output.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool RemoveHiddenTemporaries(const std::string& target, long pid) {
  std::string directory = DirectoryPart(target);
  // A bare file name lists the current directory.
  if (directory.empty()) directory = ".";
  const std::string name = NamePart(target);
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return false;
  bool removed = false;
  const std::string pidText = std::to_string(pid);
  while (const dirent* entry = ::readdir(listing)) {
    if (IsHiddenTemporaryOf(entry->d_name, name, pidText))
      removed = ::unlinkat(::dirfd(listing), entry->d_name, 0) == 0 || removed;
  }
  ::closedir(listing);
  return removed;
}

AbandonedWrite AbandonWrite(const InstanceParameters& parameters, const ConversionTally& tally) {
  AbandonedWrite abandoned;
  const std::optional<ConversionTally::Write> write = tally.Writing();
  // No write under way: empty path and every flag false.
  if (!write) return abandoned;
  abandoned.path = write->path;
  const std::string path = Utf16ToUtf8(write->path);
  // Named first: without its temporary the module's rename cannot come after.
  abandoned.temporaryRemoved = RemoveHiddenTemporaries(FollowLinks(path), long(::getpid()));
  // Another file at the name than at the announcement: the module's rename.
  const auto now = FileIdOf(path);
  // Only a regular file whose identity differs from the announced one counts as written; a missing
  // file gives no identity and falls through.
  if (now && now != write->announcedOver && IsRegularFile(path)) {
    abandoned.written = true;
    return abandoned;
  }
  // An out-of-range row index means no reservation, so nothing is unlinked.
  const bool reserved = !parameters.overwriteExistingFiles &&
                        write->row < parameters.targetItems.size() &&
                        parameters.targetItems[write->row].second.empty();
  if (reserved && now && now == write->announcedOver && IsEmptyRegularFile(path))
    abandoned.reservationRemoved = ::unlink(path.c_str()) == 0;
  return abandoned;
}

std::string InterruptionLine(const std::string& signalName, const AbandonedWrite& abandoned) {
  std::string line = "interrupted by " + signalName;
  if (!abandoned.path.empty())
    line += "; " + Utf16ToUtf8(abandoned.path) +
            (abandoned.written ? " was written" : " was not written");
  return line;
}

}  // namespace hostapp
