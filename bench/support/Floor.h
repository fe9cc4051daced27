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
  // Nothing is prepared until a run: see Run().
  Floor(const Target& target, std::string scratchFile);
  ~Floor();

  // One timed run. Before the timing it prepares the shuffled channels
  // (scale 1/ScaleOf, offset BiasOf - pixel, as the converter builds them)
  // and every buffer the timed work uses; after it, it frees them. Holding
  // them between runs (3.8 GiB for 8192 x 8192 RGB) made the conversions
  // measured in between up to four times slower on the virtual machines we
  // measure on, where memory beyond what the system used before is backed
  // by the host on its first touch.
  FloorTimes Run();
  // The bytes a run writes (the Base64 length of the compressed channels);
  // 0 before the first run.
  size_t WrittenBytes() const { return written_; }

 private:
  void Prepare();
  void Release();

  Target target_;
  std::string scratch_;
  std::vector<std::vector<char>> shuffled_;
  std::vector<std::vector<char>> compressed_;
  std::string text_;
  size_t written_ = 0;
};

}  // namespace bench

#endif
