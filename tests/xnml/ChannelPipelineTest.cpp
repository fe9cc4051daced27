#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "compression/LZ4Compression.h"
#include "core/Exception.h"
#include "tests/support/InProcessHost.h"
#include "xnml/ChannelPipeline.h"

namespace px {
namespace {

LZ4Compression MatrixCodec() {
  LZ4Compression c;
  c.SetMaxProcessors(1023);
  c.SetItemSize(4);
  c.EnableByteShuffling(true);
  return c;
}

// Channels of every kind a document holds: constant, smooth, random.
std::vector<std::vector<float>> Channels() {
  std::vector<std::vector<float>> channels(5, std::vector<float>(20000));
  uint32_t state = 12345;
  for (size_t i = 0; i < 20000; ++i) {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    channels[0][i] = 0.98f;
    channels[1][i] = 0.01f + float(i % 200) * 1e-5f;
    std::memcpy(&channels[2][i], &state, 4);
    channels[3][i] = float(i / 1000);
    channels[4][i] = channels[1][i] * 2;
  }
  return channels;
}

std::string Bytes(const Compression::SubblockViews& views) {
  std::string s;
  for (const auto& v : views) s += std::to_string(v.uncompressedSize) + ":" + std::string((const char*)v.data, v.size);
  return s;
}

std::string Bytes(const Compression::SubblockList& list) {
  std::string s;
  for (const auto& b : list)
    s += std::to_string(b.uncompressedSize) + ":" + std::string((const char*)b.data.Data(), b.data.Size());
  return s;
}

// With and without a host (and so with and without a helper thread), each
// channel comes out as compressing it alone gives, in order.
TEST(ChannelPipeline, GivesEachChannelAsCompressingItAloneDoes) {
  auto data = Channels();
  LZ4Compression reference = MatrixCodec();
  for (bool bind : {false, true}) {
    SCOPED_TRACE(bind ? "host" : "no host");
    if (bind) trvx::test::InProcessHost::Bind();
    {
      LZ4Compression codec = MatrixCodec();
      std::vector<ChannelPipeline::Channel> channels;
      for (const auto& c : data) channels.push_back({c.data(), c.size() * 4});
      ChannelPipeline pipeline(codec, channels);
      pipeline.Prepare();
      for (size_t k = 0; k < data.size(); ++k) {
        const Compression::SubblockViews& views = pipeline.Take(k);
        EXPECT_EQ(Bytes(views), Bytes(reference.Compress(data[k].data(), data[k].size() * 4))) << k;
        EXPECT_EQ(views.empty(), k == 2) << k;  // random bits do not pay
      }
      EXPECT_THROW(pipeline.Take(0), Error);
    }  // the pipeline's host thread goes back to the host before unbinding
    trvx::test::InProcessHost::Unbind();
  }
}

// A codec whose third block fails, to see the error reach the writer.
class FailingCodec : public LZ4Compression {
 public:
  mutable int calls = 0;
  size_t CompressBlock(void* out, size_t capacity, const void* in, size_t size, int level) const override {
    if (++calls == 3) throw Error("refused");
    return LZ4Compression::CompressBlock(out, capacity, in, size, level);
  }
};

TEST(ChannelPipeline, AChannelsErrorReachesTheWriterWhenItTakesThatChannel) {
  auto data = Channels();
  for (bool bind : {false, true}) {
    if (bind) trvx::test::InProcessHost::Bind();
    {
      FailingCodec codec;
      codec.SetItemSize(4);
      std::vector<ChannelPipeline::Channel> channels;
      for (const auto& c : data) channels.push_back({c.data(), c.size() * 4});
      ChannelPipeline pipeline(codec, channels);
      EXPECT_NO_THROW(pipeline.Take(0));
      EXPECT_NO_THROW(pipeline.Take(1));
      try {
        pipeline.Take(2);
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        EXPECT_EQ(e.Message(), String("LZ4 compression: refused"));
      }
    }
    trvx::test::InProcessHost::Unbind();
  }
}

}  // namespace
}  // namespace px
