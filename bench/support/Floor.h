// The work no conversion of a target can avoid, timed in the same way as
// the conversion itself:
//   touch   fresh memory for the two images the data set holds (2 x the
//           input's pixel bytes), each page touched once;
//   read    the target file, read into that memory;
//   lz4     LZ4_compress_fast (acceleration 1) over each shuffled channel
//           of both images, from and into buffers prepared beforehand;
//   write   as many bytes as the Base64 text of the compressed channels,
//           written to a new file.
// Timed apart and not part of the floor: flushing that file to the disk
// (fsync), which the module's file layer does for every output it writes.
#ifndef TRVX_BENCH_SUPPORT_FLOOR_H
#define TRVX_BENCH_SUPPORT_FLOOR_H

#include <cstddef>
#include <string>
#include <vector>

#include "bench/support/BenchTargets.h"

namespace bench {

struct FloorTimes {
  double touch = 0, read = 0, lz4 = 0, write = 0;
  double sync = 0;  // not in Total()
  double Total() const { return touch + read + lz4 + write; }
};

// Holds the prepared channels and buffers of one target between runs.
class Floor {
 public:
  // Prepares the shuffled channels (scale 1/ScaleOf, offset BiasOf - pixel,
  // as the converter builds them) and every buffer the timed work uses.
  Floor(const Target& target, std::string scratchFile);
  ~Floor();

  // One timed run.
  FloorTimes Run();
  // The bytes the run writes (the Base64 length of the compressed channels).
  size_t WrittenBytes() const { return text_.size(); }

 private:
  Target target_;
  std::string scratch_;
  std::vector<std::vector<char>> shuffled_;
  std::vector<std::vector<char>> compressed_;
  std::string text_;
};

}  // namespace bench

#endif
