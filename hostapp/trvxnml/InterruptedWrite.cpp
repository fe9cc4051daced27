#include "hostapp/trvxnml/InterruptedWrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

// The state of a reserved name: still the empty reservation, filled by the
// module's rename (complete), or anything else (left alone).
enum class Reservation { Empty, Filled, Other };

Reservation StateOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Reservation::Other;
  return st.st_size == 0 ? Reservation::Empty : Reservation::Filled;
}

}  // namespace

AbandonedWrite AbandonWrite(const InstanceParameters& parameters, const ConversionTally& tally) {
  AbandonedWrite abandoned;
  const std::optional<ConversionTally::Write> write = tally.Writing();
  if (!write) return abandoned;
  const bool reserved = !parameters.overwriteExistingFiles &&
                        write->row < parameters.targetItems.size() &&
                        parameters.targetItems[write->row].second.empty();
  const std::string path = Utf16ToUtf8(write->path);
  if (reserved && StateOf(path) == Reservation::Empty) {
    abandoned.reservationRemoved = ::unlink(path.c_str()) == 0;
  }
  // The module's rename may have come before the check or just after the
  // removal: the file there is then complete.
  if (reserved && StateOf(path) == Reservation::Filled) return abandoned;
  abandoned.path = write->path;
  return abandoned;
}

}  // namespace hostapp
